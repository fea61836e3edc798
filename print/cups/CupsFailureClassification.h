#pragma once

#include <cups/ipp.h>

#include <QString>
#include <cstdint>
#include <string>

#include "print/service/PrintFailure.h"

namespace zentrova::print {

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

// What the server last said of a job that this program made, once the job was looked up by its
// number (and cancelled where it still waited), or that the server said nothing.
enum class JobAnswer : std::uint8_t {
    Cancelled,     // cancelled at this program's request
    Printed,       // completed
    Stopped,       // cancelled or aborted before this program asked
    Finished,      // not cancellable any more, for a reason the server did not give
    Unknown,       // the server holds no job of that number
    NotOurs,       // the server's job of that number is another one: a restarted server reuses
                   // numbers
    Waiting,       // this program's job, not finished yet: it is to be cancelled
    Unanswered,    // no connection, or no answer
    Unidentified,  // the program never learned which job it made, so it leaves the job alone
};

// The server's answer to asking for the job of a number (Get-Job-Attributes).
struct JobLookup {
    bool answered = false;  // a response came
    ipp_status_t status = IPP_STATUS_OK;
    std::string uuid;  // the job's job-uuid, empty when the answer gave none
    int state = 0;     // its job-state (ipp_jstate_t), 0 when the answer gave none
};

// A job is this program's only when the server gives the same job-uuid as when it was made; a
// job made without one is never touched.
JobAnswer ReadJobLookup(const JobLookup& lookup, const std::string& uuidMade);
// The server's answer to cancelling this program's job (cupsCancelJob2).
JobAnswer ReadCancelAnswer(ipp_status_t status);
// Whether the job is to be looked up again by a later print that reaches the same server.
bool StillToSettle(JobAnswer answer);

// What became of a job, from what the server last said of it and whether its whole document had
// gone out.
UnfinishedJob JobAfterCancelling(JobAnswer answer, bool documentWhole);

// A text of libcups or the server as one sentence, so that the texts around it read on.
QString AsSentence(QString text);

}  // namespace zentrova::print
