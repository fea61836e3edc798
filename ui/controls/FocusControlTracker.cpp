/*
 * Turns two triggers, the application's focus changes and mouse presses on click-focusable
 * controls, into one check of the window's focus widget. The widget last reported is the shared
 * state, so a click that fires both triggers gives a single report.
 */
#include "ui/controls/FocusControlTracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zentrova::ui {

FocusControlTracker::FocusControlTracker(QWidget& window) : QObject(&window), window_(window) {
    connect(qApp, &QApplication::focusChanged, this, &FocusControlTracker::CatchUp);
    // Only controls that exist by now get the filter, so the tracker is made after them.
    for (QWidget* control : window_.findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::ClickFocus) != 0) {
            control->installEventFilter(this);
        }
    }
}

void FocusControlTracker::CatchUp() {
    // The window keeps its focus control while it is inactive or covered by another window.
    QWidget* control = window_.focusWidget();
    if (control == nullptr || control == current_ || control->window() != &window_) {
        return;
    }
    QWidget* from = current_;
    // Stored before the signal, so that a slot calling CatchUp again does not report this move
    // twice.
    current_ = control;
    emit moved(from, control);
}

bool FocusControlTracker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        CatchUp();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zentrova::ui
