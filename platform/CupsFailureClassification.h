#pragma once

#include <cups/ipp.h>

#include <QString>
#include <cstdint>
#include <string>

#include "platform/PrintFailure.h"

namespace zentrova::platform {

// Where a document's talk with the print server stopped.
enum class CupsStep : std::uint8_t {
    Connect,              // no connection to the server
    FindDestination,      // no default destination came back
    DescribeDestination,  // the destination's details did not come back
    CreateJob,            // no job was made
    Send,                 // the document did not go out whole
    Confirm,              // the server did not confirm the job
};

// What the talk knew of the step that failed. status is libcups's last error, except at
// CreateJob, where it is the status of the request itself (which may be a success that gave
// no job).
struct CupsStepReport {
    CupsStep step = CupsStep::Connect;
    bool givenUp = false;   // the waiting side gave up on the talk before the step began
    bool timedOut = false;  // the server stayed silent for the whole deadline of the step
    ipp_status_t status = IPP_STATUS_OK;
    bool answered = false;      // Confirm: the server answered, and refused the job
    bool defaultNamed = false;  // FindDestination with "not found": the server names a default
    std::string said;           // libcups's own words on it (cupsLastErrorString)
};

// Why the document did not print, and libcups's words as the buyer reads them.
struct CupsFailureWords {
    PrintFailureReason reason;
    QString said;
};

// The one place that tells a failure of libcups and the print server apart: from what the talk
// saw at the step that failed, without talking to any server.
CupsFailureWords ClassifyCupsFailure(const CupsStepReport& report);

// What the server answered to cancelling a job (cupsCancelJob2), or that it did not answer.
enum class CancelAnswer : std::uint8_t {
    Cancelled,   // the job is cancelled
    Finished,    // it had already completed, been cancelled or aborted
    Unknown,     // the server does not know the job
    Unanswered,  // no connection, or no answer
};
CancelAnswer ReadCancelAnswer(ipp_status_t status);

// What became of a job after cancelling it, given whether its whole document had gone out.
UnfinishedJob JobAfterCancelling(CancelAnswer answer, bool documentWhole);

// A text of libcups or the server as one sentence, so that the texts around it read on.
QString AsSentence(QString text);

}  // namespace zentrova::platform
