#pragma once

namespace zentrova::platform {

// What the program settles for itself before QApplication is made, so that it starts as fast
// on every desktop as a bare Qt window with text:
// - its own fontconfig configuration (PrivateFontConfig.h);
// - no desktop settings: the windows bring their own palette, fonts and style, so Qt need not
//   load a desktop's platform theme (on GNOME that is GTK 3, which doubles the start-up).
void PrepareProcessStart();

}  // namespace zentrova::platform
