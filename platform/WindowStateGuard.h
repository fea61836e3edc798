#pragma once

#include <cstdint>

class QWidget;

namespace zentrova::platform {

// What a window does when a window manager minimises it although it offers no minimise box (on
// a key of its own, at another program's request, through the toolkit's own title bar on
// Wayland).
enum class WhenMinimised : std::uint8_t {
    StayMinimised,  // stays so until the buyer brings it back (it gets a task-bar button)
    ComeBack,       // comes back at once, and so does the window it stands over: a modal box
                    // out of sight would leave that window taking no input
};

// Keeps a fixed window of the program in its one state: a window made maximised or fullscreen
// is put back at once, whatever the manager offered, and a minimised one does as asked.
void KeepWindowState(QWidget& window, WhenMinimised whenMinimised);

// Shows a window that went out of sight again in front, with the keyboard where the program had
// it.
void BringBack(QWidget& window);

}  // namespace zentrova::platform
