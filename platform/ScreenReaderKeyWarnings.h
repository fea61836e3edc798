#pragma once

namespace zentrova::platform {

// Keeps two warnings of Qt's screen-reader bridge off the terminal. Qt hands every key to the
// accessibility registry first and waits 100 ms for its answer; while Orca is busy speaking the
// answer comes late, and Qt warns "QSpiApplication::keyEventError ... NoReply" (and, for an
// answer that comes after all, "...notifyKeyboardListenerCallback with no queued key called")
// and gives the key to the window itself. No key is lost and nobody can act on the warning, yet
// a fast typist with Orca running gets dozens a minute. Every other message goes on as before.
// Call before the application object is made.
void QuietScreenReaderKeyTimeouts();

}  // namespace zentrova::platform
