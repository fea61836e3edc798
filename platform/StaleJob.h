#pragma once

#include <string>

namespace zentrova::platform {

// A job that a failed print created and could not cancel: it is cancelled after the next
// print that reaches the same server, so that it does not wait there, incomplete.
struct StaleJob {
    std::string server;
    std::string destination;
    int id = 0;
};

}  // namespace zentrova::platform
