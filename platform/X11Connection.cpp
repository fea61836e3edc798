/*
 * Looks up Qt's own xcb connection; Qt keeps ownership, so callers must not disconnect it.
 */
#include "platform/X11Connection.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

namespace zentrova::platform {

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null also when Qt offers no X11 interface.
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace zentrova::platform
