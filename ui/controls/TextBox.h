#pragma once

#include <QLineEdit>

namespace zentrova::ui {

// A single-line text box that reports its focus events, so that the order window can give
// each box its GotFocus and LostFocus handlers. It is made empty and given its font before its
// text, so that the text is laid out once, in that font, rather than first in the default and
// the parent's fonts.
class TextBox final : public QLineEdit {
    Q_OBJECT
  public:
    TextBox(const QString& text, const QFont& font, QWidget* parent);

  signals:
    void gotFocus(Qt::FocusReason reason);
    void lostFocus(Qt::FocusReason reason);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace zentrova::ui
