#pragma once

class QDialog;

namespace zentrova::platform {

// Keeps a pending modal box within the buyer's reach on Wayland, where the window system does not
// tell the program that the box went out of sight. A Wayland compositor minimises a window, or
// moves it to a scratchpad, without a word to the program (xdg-shell has no minimised state), and
// then gives the keyboard to the window under the box, which Qt keeps from taking any input: the
// form would look active and ignore every key. So whenever the keyboard or a key reaches a window
// that the box blocks, or the compositor tells through Qt that the box holding the keyboard is
// no longer on the screen, the box is brought back in front with the keyboard in it. That key
// itself is dropped by Qt and never answers the box. A close request of the compositor (Alt+F4)
// to a blocked window is refused: Qt 6.4's Wayland plugin passes it on past the modality, and
// the order window would close under a pending question, leaving the program with no window.
void KeepWithinReach(QDialog& box);

}  // namespace zentrova::platform
