#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace zentrova::testing {

// What a shown top-level window asks of the window manager, in words: the type and title-bar
// buttons its platform window (the QWindow the toolkit hands to X11 or Wayland) carries, and the
// sizes that platform window allows. For example "plain window, title bar, close box, fixed at
// 444 x 296". A fixed tool window is a plain window to the toolkit: its tool-window frame is
// asked of an X11 manager by the window type that the program writes itself (tests/desktop).
inline QString FrameOf(const QWidget& window) {
    const QWindow* platform = window.windowHandle();
    if (platform == nullptr || !platform->isVisible()) {
        return QStringLiteral("not shown");
    }
    const Qt::WindowFlags flags = platform->flags();
    QStringList frame;
    const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
    frame << (type == Qt::Window ? QStringLiteral("plain window")
              : type == Qt::Tool ? QStringLiteral("tool window")
                                 : QStringLiteral("another window type"));
    const std::pair<Qt::WindowType, const char*> parts[] = {
        {Qt::WindowTitleHint, "title bar"},
        {Qt::WindowSystemMenuHint, "system menu"},
        {Qt::WindowMinimizeButtonHint, "minimise box"},
        {Qt::WindowMaximizeButtonHint, "maximise box"},
        {Qt::WindowCloseButtonHint, "close box"},
    };
    for (const auto& [hint, name] : parts) {
        if (flags.testFlag(hint)) {
            frame << QString::fromLatin1(name);
        }
    }
    const QSize size = platform->size();
    frame << (platform->minimumSize() == size && platform->maximumSize() == size
                  ? QStringLiteral("fixed at %1 x %2").arg(size.width()).arg(size.height())
                  : QStringLiteral("resizable"));
    return frame.join(QStringLiteral(", "));
}

}  // namespace zentrova::testing
