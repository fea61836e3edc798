#pragma once

#include <QPushButton>

namespace zentrova::ui {

// A command button whose access key (Alt with the underlined letter) moves the focus to it
// and presses it at once, as the Enter and space keys do, rather than after Qt's animated
// click.
//
// A flat button (setFlat) is drawn in code as a plain black edge on white, one pixel wide and two
// when it is the default button, turning light grey while pressed; the same look a style sheet
// would give it, without the style sheet machinery that costs every start half a megabyte.
class CommandButton final : public QPushButton {
    Q_OBJECT
  public:
    CommandButton(const QString& caption, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zentrova::ui
