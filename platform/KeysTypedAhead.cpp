#include "platform/KeysTypedAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace zentrova::platform {
namespace {

bool IsInside(QObject* receiver, QWidget* modal) {
    if (modal == nullptr) {
        return false;
    }
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        return widget->window() == modal;
    }
    return receiver == modal->windowHandle();
}

}  // namespace

KeysTypedAhead::KeysTypedAhead() = default;

KeysTypedAhead::~KeysTypedAhead() {
    Drop();
}

void KeysTypedAhead::Hold() {
    if (!holding_) {
        QCoreApplication::instance()->installEventFilter(this);
        holding_ = true;
    }
}

void KeysTypedAhead::HandTo(QWidget& box) {
    while (!held_.empty() && box.isVisible()) {
        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        QWidget* focused = box.focusWidget();
        QCoreApplication::sendEvent(focused != nullptr ? focused : &box, key.get());
    }
}

void KeysTypedAhead::Drop() {
    if (holding_) {
        QCoreApplication::instance()->removeEventFilter(this);
        holding_ = false;
    }
    held_.clear();
}

// A key reaches the window first and then its focus control; held at the first, it is held once.
bool KeysTypedAhead::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride) {
        return false;
    }
    if (IsInside(watched, QApplication::activeModalWidget())) {
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Taken as the control's own key, so that no shortcut of the window acts on it: the key
        // press then comes here and is held.
        event->accept();
        return true;
    }
    held_.push_back(std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(event->clone())));
    return true;
}

}  // namespace zentrova::platform
