#include "platform/WindowActivation.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>

namespace zentrova::platform {

void ReturnFocusTo(QWidget& window, bool programHadKeyboard) {
    QWidget& topLevel = *window.window();
    if (!programHadKeyboard || !topLevel.isVisible()) {
        return;  // never take the keyboard from another program
    }
    topLevel.activateWindow();
    // Only the xcb platform has an X connection (the offscreen one answers for X11 without one);
    // elsewhere the request above is all there is.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    // The current time, not the time of the last event the program saw: the focus change that
    // the window manager made meanwhile would make an older request void.
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(topLevel.winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

}  // namespace zentrova::platform
