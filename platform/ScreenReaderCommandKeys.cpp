#include "platform/ScreenReaderCommandKeys.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>

namespace zentrova::platform {

bool ScreenReaderCommandKeys::eventFilter(QObject* watched, QEvent* event) {
    // QAccessible::isActive(): the bridge has a reader on the accessibility bus and hands it the
    // keys; without one, keypad Enter is the buyer's own Enter.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        QAccessible::isActive()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Enter && key->modifiers().testFlag(Qt::KeypadModifier)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zentrova::platform
