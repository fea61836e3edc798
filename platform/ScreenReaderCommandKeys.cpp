#include "platform/ScreenReaderCommandKeys.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>

#include "platform/ScreenReaderModifierKeys.h"

namespace zentrova::platform {
namespace {

// With Num Lock on, the keypad's digits and decimal point type what they show, and Orca's
// desktop layout leaves them to the program; every other keypad key is one of its commands.
bool TypesAFigure(const QKeyEvent& key) {
    return (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) || key.key() == Qt::Key_Period ||
           key.key() == Qt::Key_Comma;
}

}  // namespace

bool ScreenReaderCommandKeys::eventFilter(QObject* watched, QEvent* event) {
    // QAccessible::isActive(): the bridge has a reader on the accessibility bus and hands it the
    // keys; without one, the keypad is the buyer's own.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        QAccessible::isActive()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers().testFlag(Qt::KeypadModifier) && !TypesAFigure(*key)) ||
            ScreenReaderModifierKeys::PressedWithOne(*key)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zentrova::platform
