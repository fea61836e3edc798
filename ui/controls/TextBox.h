#pragma once

#include <QLineEdit>

namespace zentrova::ui {

// A single-line text box, without a length limit. Its GotFocus and LostFocus come from its
// window, which knows when the focus passes between its controls. It is made empty and given
// its font before its text, so that the text is laid out once, in that font, rather than first
// in the default and the parent's fonts.
class TextBox final : public QLineEdit {
    Q_OBJECT
  public:
    TextBox(const QString& text, const QFont& font, QWidget* parent);
};

}  // namespace zentrova::ui
