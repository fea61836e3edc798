#pragma once

class QWidget;

namespace zentrova::platform {

// For a window that the manager maximised and whose state Qt has been asked to drop: where the
// manager keeps a maximise of its own whatever the window asks (awesome's key, whose state no
// EWMH request removes), shows the window anew, which the manager takes in unmaximised, with
// the keyboard back if the program had it. Elsewhere nothing.
void UndoManagersOwnMaximise(QWidget& window);

}  // namespace zentrova::platform
