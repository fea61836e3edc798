#pragma once

#include <QString>

#include "tests/print/PrivateCups.h"

namespace zentrova::testing {

// The private print server of the stress tests (started by their fixture), which the tests
// stop, kill and start again themselves. Its raw queue is the default destination and keeps
// every document it receives.
const PrivateCups& StressServer();

bool StressServerRunning();
// Ends the server the way a shutdown of the printing system does (SIGTERM), or at once
// (SIGKILL); returns when it is gone.
bool StopStressServer();
bool KillStressServer();
// Starts it again on the same configuration and spool, so that the jobs it knew stay known;
// returns when it answers requests.
bool StartStressServer();

// The default queue deleted (lpadmin -x), and set up again as it was.
bool DeleteStressQueue();
bool AddStressQueue();

// The state of one job (ipp_jstate_t) asked of the server by its id, 0 when it knows none;
// waits while the job is still to print. (A server's job list holds 500 jobs at most.)
int FinalJobState(int jobId);

// The states in which a job is still waiting to print or has printed.
bool PendingOrPrinted(int jobState);

}  // namespace zentrova::testing
