#pragma once

#include <QObject>

namespace zentrova::platform {

// Keeps the keypad, the screen reader's own commands in Orca's desktop layout (Enter "where am
// I", + "say all", - flat review, the arrows and the rest moving flat review), from every window
// of the program while a screen reader reads it; only the digits and the decimal point that Num
// Lock gives still type. Qt's screen-reader bridge offers each key to the reader first and gives
// it to the window when the reader says it is not its own, or when the reader has not answered
// within 100 ms: a busy Orca answers late, and its command would then press the default or the
// focused button (print, close, answer a question), type into a text box or move an option.
// Return, Tab and the main keyboard's arrows do all that the keypad did. So is every key pressed
// while the reader's own modifier is held (ScreenReaderModifierKeys): Orca's Insert+letter
// commands. Installed on the
// application object before the bridge's own filter, so that the bridge, which runs first,
// still offers the key to the reader.
class ScreenReaderCommandKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zentrova::platform
