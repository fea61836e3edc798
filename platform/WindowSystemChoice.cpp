#include "platform/WindowSystemChoice.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace zentrova::platform {
namespace {

bool chosen = false;

}  // namespace

void PreferX11WhereAvailable() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        // A list: Qt takes the first platform that starts, so a missing xcb plugin or an X
        // server that refuses the connection leaves Wayland.
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
        chosen = true;
    }
}

void ForgetWindowSystemChoice() {
    if (chosen) {
        qunsetenv("QT_QPA_PLATFORM");
        chosen = false;
    }
}

int ExitBeforeWaylandTeardown(int status) {
    if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
        std::fflush(nullptr);
        std::exit(status);
    }
    return status;
}

}  // namespace zentrova::platform
