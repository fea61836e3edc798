#pragma once

namespace zentrova::platform {

// SIGTERM, SIGINT and SIGHUP end the program from its event loop, as "&Exit" does, instead of
// killing it where it stands: a print under way cancels the job it made first, within a short
// bound, and everything that holds the card is wiped as the program unwinds
// (WorkBesideTheWindows, CupsPrintService). The handler only writes the signal's number to a
// pipe, which is all a signal handler may safely do; the event loop reads it. Called once, after
// the application object is made.
void EndOnSignals();

}  // namespace zentrova::platform
