#include "platform/WindowStateGuard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/ManagersOwnMaximise.h"
#include "platform/OutOfSightBoxKeys.h"
#include "platform/WindowActivation.h"

namespace zentrova::platform {
namespace {

constexpr Qt::WindowStates kNeverKept = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches the platform window: its state changes both when the manager changes it (X11) and
// when the toolkit's own title bar asks the compositor (Wayland), where the widget hears
// nothing.
class StateGuard final : public QObject {
  public:
    StateGuard(QWidget& window, WhenMinimised whenMinimised)
        : QObject(&window), window_(window), whenMinimised_(whenMinimised) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !watched_ &&
            window_.windowHandle() != nullptr) {
            watched_ = true;
            connect(window_.windowHandle(), &QWindow::windowStateChanged, this,
                    &StateGuard::OnStateChanged);
        }
        return false;
    }

  private:
    void OnStateChanged(Qt::WindowState state) {
        // On Wayland Qt takes the minimised state back at once, as no compositor reports it:
        // it is noted here, when it is asked.
        minimised_ = minimised_ ||
                     (state == Qt::WindowMinimized && whenMinimised_ == WhenMinimised::ComeBack);
        if ((state & kNeverKept) || minimised_) {
            // Once the state change has been dealt with everywhere.
            QTimer::singleShot(0, this, [this] { PutBack(); });
        }
    }

    void PutBack() {
        const Qt::WindowStates state = window_.windowState();
        if (state & kNeverKept) {
            window_.setWindowState(state & ~kNeverKept);
        }
        if (state & Qt::WindowMaximized) {
            UndoManagersOwnMaximise(window_);
        }
        if (!minimised_ || !window_.isVisible()) {
            return;
        }
        minimised_ = false;
        // A manager may minimise the window under a modal box with it (KWin does).
        if (QWidget* under = window_.parentWidget(); under != nullptr) {
            QWidget* window = under->window();
            if (window->isMinimized()) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            }
        }
        BringBack(window_);
    }

    QWidget& window_;
    WhenMinimised whenMinimised_;
    bool watched_ = false;
    bool minimised_ = false;
};

}  // namespace

// Shows a minimised window again. On X11 Qt maps it again when it leaves the minimised state.
// A Wayland compositor cannot be told that a window is back: the window is hidden and shown,
// a new surface that the compositor maps. Through QWidget, below QDialog, whose hiding would
// answer a modal box (Qt 6.8 ends the box's exec() all the same: QtMessageBoxService runs it
// again while the box is shown). It takes the keyboard only from the program itself, or from
// no window, never from another program that the manager gave it to meanwhile; on X11 it asks
// the manager as a pager does, since Qt asks only once the window is mapped again.
void BringBack(QWidget& window) {
    const bool programHadKeyboard = ProgramHasKeyboard() || NoOtherProgramIsActive();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.QWidget::setVisible(false);
        window.QWidget::setVisible(true);
    } else {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.raise();
    if (programHadKeyboard) {
        window.activateWindow();
        AskManagerToActivate(window);
    }
}

void KeepWindowState(QWidget& window, WhenMinimised whenMinimised) {
    new StateGuard(window, whenMinimised);
    if (whenMinimised == WhenMinimised::ComeBack) {
        KeepKeysFromBoxOutOfSight(window);
    }
}

}  // namespace zentrova::platform
