#include "platform/ClassicMessageBox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/WindowActivation.h"

namespace zentrova::platform {

ClassicMessageBox::ClassicMessageBox(const MessageBoxStyle& style, const QString& title,
                                     const QString& text, QWidget* parent)
    : QMessageBox(style.icon, title, text, style.buttons, parent),
      answersOnlyByButton_(style.buttons.testFlag(QMessageBox::Yes) &&
                           style.buttons.testFlag(QMessageBox::No)) {
    setObjectName(QStringLiteral("MessageBox"));
    setDefaultButton(style.defaultButton);
}

void ClassicMessageBox::setVisible(bool visible) {
    if (!visible && isVisible() && parentWidget() != nullptr) {
        // The keyboard goes back to the window the box stood over, and there to the control that
        // had it, while the box is still shown: the window manager finds it there when the box
        // goes and has no cause to choose another window (xfwm4 gave it at times to another
        // program's window when the box had already gone). Only when the program had it: the
        // box, or the window under it when the box was answered before the window manager had
        // handed the keyboard over.
        ReturnFocusTo(*parentWidget(), ProgramHasKeyboard());
    }
    QMessageBox::setVisible(visible);
}

void ClassicMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && windowHandle() != nullptr) {
        windowHandle()->removeEventFilter(this);
        windowHandle()->installEventFilter(this);
    }
}

// Once the box is on the screen, the keyboard goes to it if it is still on the window under it.
// The window got it back when the box before this one went (setVisible), with the current time,
// and a manager that then gives it to this box with the time of an older event of its own (i3)
// has its request ignored by the X server: the manager counts the box active while the keys go
// to the window it blocks, where Qt drops them.
bool ClassicMessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (!HasKeyboard(*this) && parentWidget() != nullptr && HasKeyboard(*parentWidget())) {
            ReturnFocusTo(*this, /*programHadKeyboard=*/true);
        }
    }
    return QMessageBox::eventFilter(watched, event);
}

// Qt would take No for Esc and for a close request, as if No were a Cancel button.
void ClassicMessageBox::keyPressEvent(QKeyEvent* event) {
    if (answersOnlyByButton_ && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (answersOnlyByButton_ && ClickButtonOfAccessKey(*event)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

// Qt answers a button's access key with an animated click, which ends the box a tenth of a
// second later: a key typed meanwhile would go to this box, not to the next question.
bool ClassicMessageBox::ClickButtonOfAccessKey(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    for (QAbstractButton* button : buttons()) {
        const QKeySequence accessKey = button->shortcut();
        if (!accessKey.isEmpty() && accessKey[0].key() == event.key()) {
            button->click();
            return true;
        }
    }
    return false;
}

void ClassicMessageBox::closeEvent(QCloseEvent* event) {
    if (answersOnlyByButton_ && clickedButton() == nullptr) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

}  // namespace zentrova::platform
