/*
 * Holds actions back while a mouse button is down, by means of an application-wide event filter
 * that is installed only while waiting_ has entries.
 */
#include "ui/order/AfterMouseRelease.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace zentrova::ui {

AfterMouseRelease::~AfterMouseRelease() {
    if (!waiting_.empty()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void AfterMouseRelease::Run(std::function<void()> action) {
    // Once something waits, a later action joins it even if no button is held any more, so that
    // the actions keep the order of their Run calls.
    if (QGuiApplication::mouseButtons() == Qt::NoButton && waiting_.empty()) {
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
        return;
    }
    if (waiting_.empty()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    waiting_.push_back(std::move(action));
}

bool AfterMouseRelease::eventFilter(QObject* watched, QEvent* event) {
    // With two buttons held, the first release still leaves one down, and the actions wait on for
    // the second.
    const bool released = event->type() == QEvent::MouseButtonRelease &&
                          QGuiApplication::mouseButtons() == Qt::NoButton;
    if (released || event->type() == QEvent::KeyPress) {
        RunWaiting();
    }
    return QObject::eventFilter(watched, event);
}

// Queued, so that the release reaches its button first and the click is made.
void AfterMouseRelease::RunWaiting() {
    QCoreApplication::instance()->removeEventFilter(this);
    // With waiting_ emptied here, the next Run installs the filter again.
    std::vector<std::function<void()>> actions;
    actions.swap(waiting_);
    for (auto& action : actions) {
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    }
}

}  // namespace zentrova::ui
