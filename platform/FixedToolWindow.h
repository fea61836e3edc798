#pragma once

#include <QRect>

class QWidget;

namespace zentrova::platform {

// Makes a top-level widget a fixed tool window: thin frame, narrow title bar with the caption
// only (no system menu, close, minimise or maximise box), no task-bar button, not resizable.
// clientArea is the place and size of the client area on the screen.
void MakeFixedToolWindow(QWidget& window, const QRect& clientArea);

}  // namespace zentrova::platform
