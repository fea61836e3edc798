#pragma once

class QWidget;

namespace zentrova::platform {

// Keeps the keys from a message box that the window manager has put out of sight after it was
// on the screen (i3's scratchpad, another workspace): Qt hands the box the keys of the window it
// stands over, and a key aimed at that window would answer a question the buyer cannot see.
// Such a key, or a click on a window of the program, brings the box back in front instead (as a
// pager asks the manager), and the box takes keys again once it is on the screen. On X11 only,
// where the X server says whether the box is on the screen.
void KeepKeysFromBoxOutOfSight(QWidget& box);

}  // namespace zentrova::platform
