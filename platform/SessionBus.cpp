#include "platform/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace zentrova::platform {
namespace {

bool Given(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The bus of a systemd user session, where libdbus looks when no address is given.
bool UserSessionBusRuns() {
    if (!Given("XDG_RUNTIME_DIR")) {
        return false;
    }
    const std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status = {};
    return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

void UseNoSessionBusWhereNoneRuns() {
    if (Given("DBUS_SESSION_BUS_ADDRESS") || UserSessionBusRuns()) {
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace zentrova::platform
