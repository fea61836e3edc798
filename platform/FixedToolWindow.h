#pragma once

#include <QRect>

#include "platform/WindowManagerHints.h"

class QWidget;

namespace zentrova::platform {

// Makes a top-level widget a fixed tool window: thin frame, narrow title bar, no task-bar
// button, not resizable, never maximised or fullscreen. Its title bar holds the caption only
// (no system menu, close, minimise or maximise box), or the caption and a close box.
// clientArea is the place and size of the client area on the screen, where the window comes
// back at every show.
void MakeFixedToolWindow(QWidget& window, const QRect& clientArea,
                         TitleBar titleBar = TitleBar::CaptionOnly);

}  // namespace zentrova::platform
