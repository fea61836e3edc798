#pragma once

namespace zentrova::platform {

// The order form carries the card number, so a crash must not write the program's memory to a
// core file, and no other process of the user may read that memory: the core file limit is set
// to 0 and the process is made not dumpable (which also keeps debuggers of the same user out).
// Called first thing in main. False if the system refused either step.
bool ForbidCoreDumps();

}  // namespace zentrova::platform
