#include "platform/QuestionWithinReach.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/WindowStateGuard.h"

namespace zentrova::platform {
namespace {

class WithinReach final : public QObject {
  public:
    explicit WithinReach(QDialog& box) : QObject(&box), box_(box) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &WithinReach::OnFocusWindow);
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ && event->type() == QEvent::Show) {
            awaitingKeyboard_ = true;
        }
        // Qt 6.8 takes the "suspended" state of a window that the compositor minimised (KWin 6
        // sends it) as no longer exposed. Only for the box that had the keyboard last, and once
        // until it has it again: another program's window covering it is none of this.
        if (event->type() == QEvent::Expose && watched == box_.windowHandle() &&
            !box_.windowHandle()->isExposed() && box_.isVisible() && hadKeyboardLast_ &&
            !awaitingKeyboard_) {
            Recall();
        }
        // Qt sends a key's shortcut override to the focus widget of the window that the
        // compositor gave the key to, blocked or not, before it drops the key itself; and the
        // compositor's close request to the platform window.
        const bool key = event->type() == QEvent::ShortcutOverride && watched->isWidgetType();
        const bool closeRequest =
            event->type() == QEvent::Close && event->spontaneous() && watched->isWindowType();
        if (!key && !closeRequest) {
            return false;
        }
        const QWindow* window = key ? static_cast<QWidget*>(watched)->window()->windowHandle()
                                    : static_cast<QWindow*>(watched);
        if (!Blocks(window)) {
            return false;
        }
        if (closeRequest) {
            // The window stays while the box is pending. The keyboard reached it before the
            // request could, and brought the box back then.
            event->ignore();
            return true;
        }
        Recall();
        return false;
    }

  private:
    // Whether the box is pending and keeps this window of the program from input.
    bool Blocks(const QWindow* window) const {
        if (window == nullptr || !box_.isVisible() || QApplication::activeModalWidget() != &box_) {
            return false;
        }
        return window != box_.windowHandle() && !box_.windowHandle()->isAncestorOf(window);
    }

    void OnFocusWindow(QWindow* window) {
        if (window != nullptr) {
            hadKeyboardLast_ = window == box_.windowHandle();
        }
        if (window != nullptr && window == box_.windowHandle()) {
            awaitingKeyboard_ = false;
        } else if (Blocks(window) && !awaitingKeyboard_) {
            Recall();
        }
    }

    // Once the events that came with the focus have been dealt with: a key that came with it
    // then goes to the blocked window, not to the box shown again.
    void Recall() {
        if (scheduled_) {
            return;
        }
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            if (box_.isVisible()) {
                BringBack(box_);
            }
        });
    }

    QDialog& box_;
    bool scheduled_ = false;
    // Shown, or shown again, and not yet given the keyboard: until the box has it, the keyboard
    // that the compositor hands to the window under it is late news from before the box
    // (the box before it going, its own surface shown anew), no cause to bring it back.
    bool awaitingKeyboard_ = false;
    // Of the program's windows, the box had the keyboard last (it may have left the program).
    bool hadKeyboardLast_ = false;
};

}  // namespace

void KeepWithinReach(QDialog& box) {
    // On X11 the window manager's own states tell the program (KeepWindowState).
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        new WithinReach(box);
    }
}

}  // namespace zentrova::platform
