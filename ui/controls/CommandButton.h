#pragma once

#include <QPushButton>

namespace zentrova::ui {

// A command button whose access key (Alt with the underlined letter) moves the focus to it
// and presses it at once, as the Enter and space keys do, rather than after Qt's animated
// click.
class CommandButton final : public QPushButton {
    Q_OBJECT
  public:
    CommandButton(const QString& caption, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
};

}  // namespace zentrova::ui
