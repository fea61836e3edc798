#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace zentrova::print {

// Why a document did not print, as the print service tells it. The buyer's sentence is worded
// by the Print command from these facts.
enum class PrintFailureReason : std::uint8_t {
    PrintingSystemMissing,     // libcups is not installed
    PrintingSystemIncomplete,  // libcups lacks functions the program calls
    Unreachable,               // no print server takes the connection
    NotAnswering,              // the server took the connection but did not answer in time
    NoDefaultDestination,      // nothing names a default printer
    DestinationMissing,        // a setting names a default printer the server does not know
    NotAcceptingJobs,          // the default printer refuses jobs (cupsreject)
    NoRoom,                    // the server has no room for the document (a full spool, HTTP 413)
    NotAllowed,                // the server does not let this user print
    Busy,                      // the server or printer is busy, or its queue is full, for now
    FormatRefused,             // the printer takes no plain text
    FailedWhileSending,        // the server refused the job or its document for another reason
    NotConfirmed,              // the connection broke off before the server confirmed the job
};

// What became of a job that the server had created when the failure came.
enum class UnfinishedJob : std::uint8_t {
    None,             // no job was created
    Cancelled,        // the server confirmed its cancellation
    Gone,             // the server no longer knows it, and it never had its whole document
    WaitsIncomplete,  // cancelling went unanswered: it may wait on the server without its whole
                      // document (which it cannot print) until a later print cancels it
    MayPrint,         // the whole document may have arrived, and nothing more is known of it
    Printed,          // the server says the job has completed: the form has printed
    Stopped,          // the server says the job was cancelled or aborted before this program asked
    MayHavePrinted,   // the whole document arrived, and the server no longer knows the job
    Unidentified,     // the program could not learn which job it made, so it did not cancel it
};

struct PrintFailureFacts {
    explicit PrintFailureFacts(PrintFailureReason why = PrintFailureReason::FailedWhileSending,
                               QString serverName = {}, QString destinationName = {},
                               QString cupsSaid = {})
        : reason(why),
          server(std::move(serverName)),
          destination(std::move(destinationName)),
          said(std::move(cupsSaid)) {}

    PrintFailureReason reason;
    QString server;       // the print server as libcups names it (host[:port] or socket)
    QString destination;  // the printer, where one was found or named
    QString said;         // libcups's own words on the failure, as one sentence, or empty
    QString stateReason;  // the reason the printer gives for its state (cupsreject -r), or empty
    UnfinishedJob job = UnfinishedJob::None;
    int jobId = 0;
};

// A failure of the printer. Every operation of the print service may throw it.
class PrintFailure : public std::runtime_error {
  public:
    explicit PrintFailure(PrintFailureFacts facts)
        : std::runtime_error("the document did not print"), facts_(std::move(facts)) {}

    const PrintFailureFacts& Facts() const { return facts_; }
    PrintFailureReason Reason() const { return facts_.reason; }

  private:
    PrintFailureFacts facts_;
};

// The program is ending while a document is being printed: the job made has been cancelled
// where it could be, and the buyer is told nothing more.
class PrintCutShort : public std::runtime_error {
  public:
    PrintCutShort() : std::runtime_error("the program ended during the print") {}
};

}  // namespace zentrova::print
