#include "platform/FixedToolWindow.h"

#include <QEvent>
#include <QWidget>

#include "platform/WindowStateGuard.h"

namespace zentrova::platform {
namespace {

// Puts the client area back at its place before every show. Qt asks a manager for the place it
// last knew, with static gravity; some managers (Mutter, GNOME Shell) report the frame's top
// there, and the window would climb by a title bar at each show. Qt's idea of the place may
// lag behind the window's: awesome moves a window it maximises after it says so, and the
// window, shown anew to undo that, would stay where awesome put it. So the place is written
// even where Qt thinks the window is there already, through a pixel beside it, as Qt writes
// only a place that differs from the one it knows.
class PlaceKeeper final : public QObject {
  public:
    PlaceKeeper(QWidget& window, const QRect& clientArea)
        : QObject(&window), window_(window), clientArea_(clientArea) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            if (window_.geometry() == clientArea_) {
                window_.setGeometry(clientArea_.translated(1, 0));
            }
            window_.setGeometry(clientArea_);
        }
        return false;
    }

  private:
    QWidget& window_;
    QRect clientArea_;
};

}  // namespace

void MakeFixedToolWindow(QWidget& window, const QRect& clientArea, TitleBar titleBar) {
    // CustomizeWindowHint with only the title hint drops every button of the title bar. A plain
    // window rather than Qt::Tool: on X11 Qt makes a tool window transient for the program's
    // hidden leader window, and KWin then offers minimise to it for want of a main window shown;
    // the tool window's look comes from the window type the hints ask for.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (titleBar == TitleBar::CaptionAndClose) {
        flags |= Qt::WindowCloseButtonHint;
    }
    window.setWindowFlags(flags);
    window.setGeometry(clientArea);
    window.setFixedSize(clientArea.size());
    new PlaceKeeper(window, clientArea);
    AskWindowManagerFor(window, titleBar, /*taskBarButton=*/false);
    KeepWindowState(window, WhenMinimised::StayMinimised);
}

}  // namespace zentrova::platform
