#pragma once

namespace zentrova::platform {

// Nothing the program or its libraries write to stdout or stderr may stop the window: a pipe
// that its reader leaves full (a launcher that never reads it, a stopped pager) or a terminal
// held with Ctrl+S would block the write, and with it the event loop. A pipe or terminal on
// either of them is opened anew, for this process alone, with O_NONBLOCK: a write to it that
// would wait fails at once and its text is dropped, as a log line nobody reads. Others who
// share the pipe or terminal (the shell, the launcher) keep their own blocking writes, which
// the same flag set on the inherited descriptor would have taken from them. Files, /dev/null
// and sockets never wait on a reader this way, or cannot be opened anew, and are left as they
// are; so is a pipe of another user's (root's shell piping a program run as the buyer), which
// the buyer may not open. A reader that has gone (a closed pipe, a pager quit) ends no write
// either: the program ignores SIGPIPE, and the write fails with EPIPE. Called in main before
// anything writes.
void KeepOutputFromBlocking();

}  // namespace zentrova::platform
