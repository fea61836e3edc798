#pragma once

namespace zentrova::app {

// Makes the program's top-level windows known to screen readers as windows (frames): Qt takes a
// plain top-level widget for a client area.
void InstallAccessibleWindowRoles();

}  // namespace zentrova::app
