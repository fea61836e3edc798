#include "ui/controls/TextBox.h"

#include <limits>

namespace zentrova::ui {

TextBox::TextBox(const QString& text, const QFont& font, QWidget* parent) : QLineEdit(parent) {
    setFont(font);
    // The boxes have no length limit: Qt's default of 32767 characters would cut a long paste.
    setMaxLength(std::numeric_limits<int>::max());
    setText(text);
}

}  // namespace zentrova::ui
