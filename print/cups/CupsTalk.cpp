#include "print/cups/CupsTalk.h"

#include <cups/cups.h>

#include <cstdio>
#include <utility>

#include "print/cups/PrintDeadlines.h"

namespace zentrova::print {
namespace {

namespace deadlines = print_deadlines;
}  // namespace

struct CupsTalk::Connection {
    const CupsLibrary::Functions* cups;
    StepWatchdog* watchdog;
    http_t* http;
    ~Connection() {
        if (http) {
            // The watch ends first: the socket's number is free again once it is closed.
            watchdog->Stop();
            cups->httpClose(http);
        }
    }
};

CupsTalk::CupsTalk(const CupsLibrary::Functions& cups, std::string server, int port,
                   std::string jobTitle, platform::WipedBuffer document,
                   std::vector<StaleJob> staleJobs)
    : cups_(cups),
      server_(std::move(server)),
      port_(port),
      jobTitle_(std::move(jobTitle)),
      document_(std::move(document)),
      staleJobs_(std::move(staleJobs)) {}

QString CupsTalk::ServerName() const {
    QString host = QString::fromStdString(server_);
    if (host.startsWith('/') || port_ == 631) {
        return host;  // a socket, or the usual port
    }
    return QStringLiteral("%1:%2").arg(host).arg(port_);
}

std::vector<StaleJob> CupsTalk::TakeStaleJobs() {
    std::lock_guard lock(staleMutex_);
    return std::exchange(staleJobs_, {});
}

// The step's deadline bounds every wait of libcups on the connection: past it the watchdog shuts
// the socket down, and the wait returns as a failure.
void CupsTalk::StartStep(std::chrono::milliseconds deadline) {
    std::lock_guard lock(hurryMutex_);
    const bool givingUp = abandoned_ && !settling_;
    timedOut_ = givingUp;
    if (current_) {
        // A talk given up on fails its next step at once; settling its job takes the time of it.
        watchdog_.Start(cups_.httpGetFd(current_),
                        givingUp ? std::chrono::milliseconds(0) : deadline);
    }
}

void CupsTalk::AbandonNow() {
    std::lock_guard lock(hurryMutex_);
    abandoned_ = true;
    if (!settling_) {
        watchdog_.EndNow();
    }
}

// Connects within the deadline, which then bounds every wait on the connection until the next
// step.
http_t* CupsTalk::Connect(std::chrono::milliseconds deadline) {
    if (abandoned_ && !settling_) {
        return nullptr;
    }
    current_ =
        cups_.httpConnect2(server_.c_str(), port_, nullptr, AF_UNSPEC, cups_.cupsEncryption(), 1,
                           static_cast<int>(deadline.count()), nullptr);
    StartStep(deadline);
    return current_;
}

// What the talk saw at the step that failed, as far as the step's own result does not tell it.
CupsStepReport CupsTalk::Report(CupsStep step, ipp_status_t status) const {
    CupsStepReport report;
    report.step = step;
    report.timedOut = TimedOut();
    report.status = status;
    if (const char* said = cups_.cupsLastErrorString()) {
        report.said = said;
    }
    return report;
}

PrintFailureFacts CupsTalk::Facts(const CupsStepReport& report) const {
    const CupsFailureWords words = ClassifyCupsFailure(report);
    return PrintFailureFacts(words.reason, ServerName(), QString::fromStdString(destination_),
                             words.said);
}

void CupsTalk::Run() {
    struct Ending {
        std::atomic<bool>& ended;
        ~Ending() { ended.store(true, std::memory_order_release); }
    } ending{ended_};
    const Connection connection{&cups_, &watchdog_, Connect(deadlines::kConnect)};
    if (!connection.http) {
        failure_ = Facts(CupsStepReport{});  // the first step: connecting
    } else {
        Talk(connection.http);
    }
    // Nothing of the order form stays in this process once it has gone out or failed.
    document_.Clear();
}

void CupsTalk::Talk(http_t* http) {
    StartStep(deadlines::kFindDestination);
    cups_dest_t* dest = cups_.cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest) {
        return FailFinding(http);
    }
    destination_ = dest->name;
    struct DestFreer {
        const CupsLibrary::Functions& cups;
        cups_dest_t* dest;
        ~DestFreer() { cups.cupsFreeDests(1, dest); }
    } freeDest{cups_, dest};

    // The destination API also sets up a printer the system has only discovered so far.
    cups_dinfo_t* info = cups_.cupsCopyDestInfo(http, dest);
    if (!info) {
        return FailRefused(http, Report(CupsStep::DescribeDestination, cups_.cupsLastError()));
    }
    struct InfoFreer {
        const CupsLibrary::Functions& cups;
        cups_dinfo_t* info;
        ~InfoFreer() { cups.cupsFreeDestInfo(info); }
    } freeInfo{cups_, info};

    // Given up on by now, the buyer has been told nothing was printed: no job is made.
    if (abandoned_) {
        CupsStepReport report;
        report.step = CupsStep::CreateJob;
        report.givenUp = true;
        failure_ = Facts(report);
        return;
    }
    StartStep(deadlines::kCreateJob);
    int jobId = 0;
    const ipp_status_t created =
        cups_.cupsCreateDestJob(http, dest, info, &jobId, jobTitle_.c_str(), 0, nullptr);
    if (created > IPP_STATUS_OK_CONFLICTING || jobId == 0) {
        return FailRefused(http, Report(CupsStep::CreateJob, created));
    }
    jobId_ = jobId;
    jobUuid_ = ReadJobUuid(http, jobId);
    if (abandoned_) {
        CupsStepReport report;
        report.step = CupsStep::Send;
        report.givenUp = true;
        return FailWithJob(report, false);
    }

    StartStep(deadlines::kSend);
    const bool sent =
        cups_.cupsStartDestDocument(http, dest, info, jobId, jobTitle_.c_str(), CUPS_FORMAT_TEXT, 0,
                                    nullptr, 1) == HTTP_STATUS_CONTINUE &&
        cups_.cupsWriteRequestData(http, document_.Data(), document_.Size()) ==
            HTTP_STATUS_CONTINUE;
    document_.Clear();
    if (!sent) {
        return FailWithJob(Report(CupsStep::Send, cups_.cupsLastError()), false);
    }

    // cupsFinishDestDocument reports the last error libcups recorded, which a connection that
    // broke off before the answer leaves at the success of the request before, so the answer
    // itself is looked at.
    StartStep(deadlines::kConfirm);
    char resource[HTTP_MAX_URI];
    std::snprintf(resource, sizeof resource, "/printers/%s", dest->name);
    ipp_t* response = cups_.cupsGetResponse(http, resource);
    const bool accepted = response && cups_.ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    CupsStepReport report = Report(CupsStep::Confirm, cups_.cupsLastError());
    report.answered = response != nullptr;
    cups_.ippDelete(response);
    if (!accepted) {
        return FailWithJob(report, true);
    }
    SettleStaleJobs(http);
}

void CupsTalk::FailFinding(http_t* http) {
    CupsStepReport report = Report(CupsStep::FindDestination, cups_.cupsLastError());
    if (!report.timedOut && report.status == IPP_STATUS_ERROR_NOT_FOUND) {
        report.defaultNamed = cups_.cupsGetDefault2(http) != nullptr;
        report.timedOut = TimedOut();
    }
    failure_ = Facts(report);
}

void CupsTalk::FailRefused(http_t* http, const CupsStepReport& report) {
    PrintFailureFacts facts = Facts(report);
    if (facts.reason == PrintFailureReason::NotAcceptingJobs) {
        facts.stateReason = PrinterStateReason(http);
    }
    failure_ = facts;
}

// The reason a queue gives for its state (the text of cupsreject -r, for one), or empty.
QString CupsTalk::PrinterStateReason(http_t* http) {
    char printerUri[HTTP_MAX_URI];
    cups_.httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri, sizeof printerUri, "ipp", nullptr,
                           "localhost", 0, "/printers/%s", destination_.c_str());
    ipp_t* request = cups_.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       "printer-state-message");
    ipp_t* response = cups_.cupsDoRequest(http, request, "/");
    QString message;
    if (ipp_attribute_t* attr =
            cups_.ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
        message = AsSentence(QString::fromUtf8(cups_.ippGetString(attr, 0, nullptr)));
    }
    cups_.ippDelete(response);
    return message;
}

// The identity of the job just made, asked on the connection that made it, within the step's
// deadline.
std::string CupsTalk::ReadJobUuid(http_t* http, int id) {
    return LookUp(http, id).uuid;
}

// The job of that number as the server has it now: its job-uuid and state.
JobLookup CupsTalk::LookUp(http_t* http, int id) {
    char jobUri[HTTP_MAX_URI];
    cups_.httpAssembleURIf(HTTP_URI_CODING_ALL, jobUri, sizeof jobUri, "ipp", nullptr, "localhost",
                           0, "/jobs/%d", id);
    ipp_t* request = cups_.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri);
    static const char* const kAsked[] = {"job-uuid", "job-state"};
    cups_.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                        nullptr, kAsked);
    ipp_t* response = cups_.cupsDoRequest(http, request, "/jobs/");
    JobLookup lookup;
    lookup.answered = response != nullptr;
    if (response) {
        lookup.status = cups_.ippGetStatusCode(response);
        if (ipp_attribute_t* uuid = cups_.ippFindAttribute(response, "job-uuid", IPP_TAG_URI)) {
            if (const char* text = cups_.ippGetString(uuid, 0, nullptr)) {
                lookup.uuid = text;
            }
        }
        if (ipp_attribute_t* state = cups_.ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            lookup.state = cups_.ippGetInteger(state, 0);
        }
    }
    cups_.ippDelete(response);
    return lookup;
}

// A job that was created but not completed is settled, so that it neither prints half nor
// waits on the server; a fresh connection is used, since the one that failed may be unusable.
void CupsTalk::FailWithJob(const CupsStepReport& report, bool documentWhole) {
    PrintFailureFacts facts = Facts(report);
    facts.jobId = jobId_;
    const StaleJob job{server_, destination_, jobId_, jobUuid_};
    const JobAnswer answer = Settle(job);
    facts.job = JobAfterCancelling(answer, documentWhole);
    if (StillToSettle(answer)) {
        std::lock_guard lock(staleMutex_);
        staleJobs_.push_back(job);
    }
    failure_ = facts;
}

JobAnswer CupsTalk::Settle(const StaleJob& job) {
    if (job.uuid.empty()) {
        return JobAnswer::Unidentified;  // not even asked about: it is never cancelled
    }
    // A job left behind must still go when the waiting side has given up on this talk.
    {
        std::lock_guard lock(hurryMutex_);
        settling_ = true;
    }
    http_t* const talking = current_;
    JobAnswer outcome = JobAnswer::Unanswered;
    {
        const Connection connection{&cups_, &watchdog_, Connect(deadlines::kCancel)};
        if (connection.http) {
            outcome = SettleOn(connection.http, job);
        }
    }
    current_ = talking;
    std::lock_guard lock(hurryMutex_);
    settling_ = false;
    return outcome;
}

// The job is looked up by its number and cancelled only while the server holds that very job,
// unfinished; where it finished meanwhile, the server is asked how.
JobAnswer CupsTalk::SettleOn(http_t* http, const StaleJob& job) {
    JobAnswer answer = ReadJobLookup(LookUp(http, job.id), job.uuid);
    if (answer != JobAnswer::Waiting) {
        return answer;
    }
    answer = ReadCancelAnswer(cups_.cupsCancelJob2(http, job.destination.c_str(), job.id, 0));
    if (answer != JobAnswer::Finished) {
        return answer;
    }
    answer = ReadJobLookup(LookUp(http, job.id), job.uuid);
    return answer == JobAnswer::Waiting ? JobAnswer::Unanswered : answer;
}

// After a print that reached the server, the jobs that earlier prints left on it are settled, on
// the same connection and within one cancelling deadline for all of them.
void CupsTalk::SettleStaleJobs(http_t* http) {
    std::vector<StaleJob> kept;
    StartStep(deadlines::kCancel);
    for (const StaleJob& job : TakeStaleJobs()) {
        if (job.server != server_ || TimedOut() || StillToSettle(SettleOn(http, job))) {
            kept.push_back(job);
        }
    }
    std::lock_guard lock(staleMutex_);
    staleJobs_.insert(staleJobs_.end(), kept.begin(), kept.end());
}

}  // namespace zentrova::print
