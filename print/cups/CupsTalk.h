#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/WipedBuffer.h"
#include "print/cups/CupsFailureClassification.h"
#include "print/cups/CupsLibrary.h"
#include "print/cups/StaleJob.h"
#include "print/cups/StepWatchdog.h"
#include "print/service/PrintFailure.h"

namespace zentrova::print {

// One document's talk with the print server, from connecting to the server's answer, each step
// within its deadline (PrintDeadlines.h). Run on a thread of its own; it owns everything it
// uses, so that it can finish alone when the waiting side gave up on it.
class CupsTalk {
  public:
    // jobTitle names the job in the server's queue.
    CupsTalk(const CupsLibrary::Functions& cups, std::string server, int port, std::string jobTitle,
             platform::WipedBuffer document, std::vector<StaleJob> staleJobs);

    void Run();
    // From any thread: the talk gives up at its next step, and a job already created is
    // cancelled.
    void Abandon() { abandoned_ = true; }
    // From any thread: as Abandon, and the step going now fails at once, so that the job is
    // cancelled within the cancelling deadline (the program is ending).
    void AbandonNow();
    // From any thread: Run has returned (or thrown); every stale job it records is recorded by
    // then.
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

    // After Run: the failure, or none when the server accepted the document.
    const std::optional<PrintFailureFacts>& Failure() const { return failure_; }
    int JobId() const { return jobId_; }
    // The jobs still to cancel; Run may still be going when asked.
    std::vector<StaleJob> TakeStaleJobs();

    // The server as the buyer reads it: the socket, or the host with its port.
    QString ServerName() const;

  private:
    struct Connection;

    http_t* Connect(std::chrono::milliseconds deadline);
    void StartStep(std::chrono::milliseconds deadline);
    bool TimedOut() const { return timedOut_ || watchdog_.Fired(); }
    CupsStepReport Report(CupsStep step, ipp_status_t status) const;

    void Talk(http_t* http);
    PrintFailureFacts Facts(const CupsStepReport& report) const;
    void FailFinding(http_t* http);
    void FailRefused(http_t* http, const CupsStepReport& report);
    void FailWithJob(const CupsStepReport& report, bool documentWhole);
    QString PrinterStateReason(http_t* http);
    std::string ReadJobUuid(http_t* http, int id);
    JobLookup LookUp(http_t* http, int id);
    JobAnswer Settle(const StaleJob& job);
    JobAnswer SettleOn(http_t* http, const StaleJob& job);
    void SettleStaleJobs(http_t* http);

    const CupsLibrary::Functions cups_;
    const std::string server_;
    const int port_;
    const std::string jobTitle_;
    platform::WipedBuffer document_;
    std::mutex staleMutex_;
    std::vector<StaleJob> staleJobs_;

    std::atomic<bool> abandoned_{false};
    // Guards the start of a step against AbandonNow; settling_ is set while the job made is
    // looked up and cancelled, which a talk given up on still does.
    std::mutex hurryMutex_;
    bool settling_ = false;
    std::atomic<bool> ended_{false};
    std::atomic<int> jobId_{0};
    std::string jobUuid_;        // the job-uuid of the job made, empty when the server gave none
    http_t* current_ = nullptr;  // the connection whose waits the step's deadline bounds
    bool timedOut_ = false;
    std::string destination_;
    std::optional<PrintFailureFacts> failure_;
    StepWatchdog watchdog_;
};

}  // namespace zentrova::print
