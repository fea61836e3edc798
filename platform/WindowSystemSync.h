#pragma once

namespace zentrova::platform {

// Returns once the window system has taken everything the program has drawn so far: on X11 a
// round trip on the program's own connection, since the X server may serve another client (a
// screen reader's magnifier, a compositor, a screenshot) before the pixels already sent. On
// other platforms the drawing is the compositor's to show and there is nothing to wait for.
void WaitUntilDrawingIsTaken();

}  // namespace zentrova::platform
