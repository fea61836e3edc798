#pragma once

#include <QLineEdit>

namespace zentrova::ui {

// A single-line text box that reports its focus events, so that the order window can give
// each box its GotFocus and LostFocus handlers.
class TextBox final : public QLineEdit {
    Q_OBJECT
  public:
    explicit TextBox(const QString& text, QWidget* parent);

  signals:
    void gotFocus(Qt::FocusReason reason);
    void lostFocus(Qt::FocusReason reason);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace zentrova::ui
