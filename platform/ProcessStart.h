#pragma once

namespace zentrova::platform {

// What the program settles for itself before QApplication is made, so that it starts as fast
// on every desktop as a bare Qt window with text:
// - its own fontconfig configuration (PrivateFontConfig.h).
void PrepareProcessStart();

}  // namespace zentrova::platform
