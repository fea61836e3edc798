#include "platform/ClassicMessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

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
    if (!visible && isVisible()) {
        // The box itself, or the window under it when the box was answered before the window
        // manager had handed the keyboard over.
        programHadKeyboard_ = ProgramHasKeyboard();
    }
    QMessageBox::setVisible(visible);
}

// Qt would take No for Esc and for a close request, as if No were a Cancel button.
void ClassicMessageBox::keyPressEvent(QKeyEvent* event) {
    if (answersOnlyByButton_ && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void ClassicMessageBox::closeEvent(QCloseEvent* event) {
    if (answersOnlyByButton_ && clickedButton() == nullptr) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

}  // namespace zentrova::platform
