#include "platform/UnblockedOutput.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>
#include <csignal>

#include <string>

namespace zentrova::platform {
namespace {

bool MayWaitForItsReader(int fd) {
    struct stat what = {};
    if (fstat(fd, &what) != 0) {
        return false;
    }
    return S_ISFIFO(what.st_mode) || isatty(fd) == 1;
}

// /proc/self/fd/N of a pipe or terminal opens it again: a new open file description, whose
// flags are this process's own.
void ReopenWithoutWaiting(int fd) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int fresh = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fresh >= 0) {
        dup2(fresh, fd);
        close(fresh);
    }
}

}  // namespace

void KeepOutputFromBlocking() {
    // A write to a pipe whose reader has gone then fails with EPIPE instead of ending the
    // program. Nothing needs the signal's default: the program starts no other program (which
    // would inherit the ignored signal), and a socket to the print server that breaks off is a
    // failed write there too.
    std::signal(SIGPIPE, SIG_IGN);
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (MayWaitForItsReader(fd)) {
            ReopenWithoutWaiting(fd);  // else it stays as it was: nothing better is at hand
        }
    }
}

}  // namespace zentrova::platform
