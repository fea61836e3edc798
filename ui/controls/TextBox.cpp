#include "ui/controls/TextBox.h"

#include <QFocusEvent>
#include <limits>

namespace zentrova::ui {

TextBox::TextBox(const QString& text, const QFont& font, QWidget* parent) : QLineEdit(parent) {
    setFont(font);
    // The boxes have no length limit: Qt's default of 32767 characters would cut a long paste.
    setMaxLength(std::numeric_limits<int>::max());
    setText(text);
}

// The signals follow the line edit's own handling, so that a handler's selection is the one
// that stays.
void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit gotFocus(event->reason());
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit lostFocus(event->reason());
}

}  // namespace zentrova::ui
