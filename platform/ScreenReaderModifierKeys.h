#pragma once

#include <QAbstractNativeEventFilter>
#include <bitset>

class QKeyEvent;

namespace zentrova::platform {

// Marks every key that the X server gives the program while the buyer holds a key that a screen
// reader takes as its own modifier (Orca's Insert and keypad Insert, Caps Lock in its laptop
// layout): the T of Orca+T, Orca's "what time is it". The reader takes the modifier's press for
// itself, so the program sees the letter alone, and Qt 6.4's screen-reader bridge gives it to
// the window when the reader has not answered within 100 ms. The mark is a bit of the key's X
// state that the X protocol leaves unused: Qt keeps that state as the key event's
// nativeModifiers(), in the bridge's late copy too, whose time Qt leaves out. The keys held come
// from the X events in the order the server sent them (the server's keyboard now may be later
// than a key the program reads late), and from the server's keyboard when a window of the
// program gets the focus, since keys go elsewhere while none has it. On X11 only: no Wayland
// client is told what another client took.
class ScreenReaderModifierKeys : public QAbstractNativeEventFilter {
  public:
    // Starts watching on X11; elsewhere nothing is marked.
    static void Watch();
    static bool PressedWithOne(const QKeyEvent& key);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void ReadModifierKeycodes();
    void ReadHeldKeys();

    std::bitset<256> modifierKeycodes_;
    std::bitset<256> held_;
};

}  // namespace zentrova::platform
