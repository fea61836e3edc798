#pragma once

#include <QPushButton>

namespace zentrova::ui {

// A command button whose access key (Alt with the underlined letter) moves the focus to it
// and presses it at once, as the Enter and space keys do, rather than after Qt's animated
// click.
//
// A press that its window's deactivation interrupts still clicks when the mouse button is let
// go over it. Qt counts a window as active until a moment after the keyboard has left it (100
// ms on X11, in case it comes straight back), so a click that the buyer makes on the window just
// after using another program (as under a manager whose focus follows the pointer, awesome's)
// can be pressed while Qt still counts the window as active, and Qt then lets go of the press
// when it deactivates the window, before the release: the click was lost.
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
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zentrova::ui
