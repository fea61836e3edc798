/*
 * Sets up fonts, then Qt's desktop awareness; start-up goes on even without the private font
 * configuration.
 */
#include "platform/ProcessStart.h"

#include <QGuiApplication>

#include "platform/PrivateFontConfig.h"

namespace zentrova::platform {

void PrepareProcessStart() {
    UsePrivateFontConfig();
    QGuiApplication::setDesktopSettingsAware(false);
}

}  // namespace zentrova::platform
