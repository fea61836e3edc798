#pragma once

#include <string>

namespace zentrova::print {

// A job that a failed print created and could not settle: the next print that reaches the same
// server looks it up, and cancels it if it is still this program's and waits there. A server
// restarted without its jobs hands the same number to another job, so the number alone is not
// the job: its job-uuid, read when it was made, is.
struct StaleJob {
    std::string server;
    std::string destination;
    int id = 0;
    std::string uuid;
};

}  // namespace zentrova::print
