#include "platform/CupsTalk.h"

#include <cups/cups.h>

#include <cstdio>
#include <utility>

#include "platform/PrintDeadlines.h"

namespace zentrova::platform {
namespace {

namespace deadlines = print_deadlines;
using Reason = PrintFailureReason;

// A sentence, so that the texts around it read on.
QString AsSentence(QString text) {
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith('.')) {
        text += '.';
    }
    return text;
}

constexpr const char* kJobTitle = "Zentrova! Order Form";

}  // namespace

struct CupsTalk::Connection {
    const CupsLibrary::Functions* cups;
    http_t* http;
    ~Connection() {
        if (http) {
            cups->httpClose(http);
        }
    }
};

CupsTalk::CupsTalk(const CupsLibrary::Functions& cups, std::string server, int port,
                   WipedBuffer document, std::vector<StaleJob> staleJobs)
    : cups_(cups),
      server_(std::move(server)),
      port_(port),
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

// libcups asks this when the server has been silent for a whole step's deadline: 0 gives up.
int CupsTalk::GiveUp(http_t* /*http*/, void* talk) {
    static_cast<CupsTalk*>(talk)->timedOut_ = true;
    return 0;
}

// libcups waits for each answer as long as the step may take, both in its own waits and in the
// socket's receive and send timeouts. (A shorter wait that is then asked to go on is not safe:
// some of libcups's reads take the socket's timeout for a failure.)
void CupsTalk::StartStep(std::chrono::milliseconds deadline) {
    timedOut_ = abandoned_;
    if (current_) {
        cups_.httpSetTimeout(current_, std::chrono::duration<double>(deadline).count(),
                             &CupsTalk::GiveUp, this);
    }
}

// Connects within the deadline, which then bounds every wait on the connection until the next
// step.
http_t* CupsTalk::Connect(std::chrono::milliseconds deadline) {
    if (abandoned_) {
        return nullptr;
    }
    current_ =
        cups_.httpConnect2(server_.c_str(), port_, nullptr, AF_UNSPEC, cups_.cupsEncryption(), 1,
                           static_cast<int>(deadline.count()), nullptr);
    StartStep(deadline);
    return current_;
}

QString CupsTalk::SaidByCups() const {
    return AsSentence(QString::fromUtf8(cups_.cupsLastErrorString()));
}

void CupsTalk::Run() {
    const Connection connection{&cups_, Connect(deadlines::kConnect)};
    if (!connection.http) {
        failure_ = PrintFailureFacts(Reason::Unreachable, ServerName());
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
        return FailRefused(http, cups_.cupsLastError());
    }
    struct InfoFreer {
        const CupsLibrary::Functions& cups;
        cups_dinfo_t* info;
        ~InfoFreer() { cups.cupsFreeDestInfo(info); }
    } freeInfo{cups_, info};

    // Given up on by now, the buyer has been told nothing was printed: no job is made.
    if (abandoned_) {
        failure_ = PrintFailureFacts(Reason::NotAnswering, ServerName(),
                                     QString::fromStdString(destination_));
        return;
    }
    StartStep(deadlines::kCreateJob);
    int jobId = 0;
    const ipp_status_t created =
        cups_.cupsCreateDestJob(http, dest, info, &jobId, kJobTitle, 0, nullptr);
    if (created > IPP_STATUS_OK_CONFLICTING || jobId == 0) {
        return FailRefused(http, created);
    }
    jobId_ = jobId;
    if (abandoned_) {
        return FailWithJob(Reason::NotAnswering, {}, false);
    }

    StartStep(deadlines::kSend);
    const bool sent =
        cups_.cupsStartDestDocument(http, dest, info, jobId, kJobTitle, CUPS_FORMAT_TEXT, 0,
                                    nullptr, 1) == HTTP_STATUS_CONTINUE &&
        cups_.cupsWriteRequestData(http, document_.Data(), document_.Size()) ==
            HTTP_STATUS_CONTINUE;
    document_.Clear();
    if (!sent) {
        return FailWithJob(TimedOut() ? Reason::NotAnswering : Reason::FailedWhileSending,
                           SaidByCups(), false);
    }

    // cupsFinishDestDocument reports the last error libcups recorded, which a connection that
    // broke off before the answer leaves at the success of the request before, so the answer
    // itself is looked at.
    StartStep(deadlines::kConfirm);
    char resource[HTTP_MAX_URI];
    std::snprintf(resource, sizeof resource, "/printers/%s", dest->name);
    ipp_t* response = cups_.cupsGetResponse(http, resource);
    const bool accepted = response && cups_.ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    const bool errorRecorded = cups_.cupsLastError() > IPP_STATUS_OK_CONFLICTING;
    const QString said = SaidByCups();
    cups_.ippDelete(response);
    if (!accepted) {
        const Reason reason = TimedOut()                  ? Reason::NotAnswering
                              : response || errorRecorded ? Reason::FailedWhileSending
                                                          : Reason::NotConfirmed;
        return FailWithJob(reason, reason == Reason::NotConfirmed ? QString() : said, true);
    }
    CancelStaleJobs(http);
}

void CupsTalk::FailFinding(http_t* http) {
    const QString said = SaidByCups();
    PrintFailureFacts facts(Reason::NotAnswering, ServerName(), {}, said);
    if (!TimedOut() && cups_.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        // libcups says "not found" both when nothing names a default and when a setting
        // (LPDEST, PRINTER, lpoptions) names one the server lacks; the server's own answer
        // on its default tells the two apart.
        const char* named = cups_.cupsGetDefault2(http);
        if (!TimedOut()) {
            facts.reason = named ? Reason::DestinationMissing : Reason::NoDefaultDestination;
        }
    } else if (!TimedOut()) {
        facts.reason = Reason::FailedWhileSending;
    }
    failure_ = facts;
}

void CupsTalk::FailRefused(http_t* http, ipp_status_t status) {
    PrintFailureFacts facts(Reason::FailedWhileSending, ServerName(),
                            QString::fromStdString(destination_), SaidByCups());
    if (TimedOut()) {
        facts.reason = Reason::NotAnswering;
    } else if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        facts.reason = Reason::NotAcceptingJobs;
        facts.stateReason = PrinterStateReason(http);
    } else if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        facts.reason = Reason::DestinationMissing;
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

// A job that was created but not completed is cancelled, so that it neither prints half nor
// waits on the server; a fresh connection is used, since the one that failed may be unusable.
void CupsTalk::FailWithJob(PrintFailureReason reason, const QString& said, bool documentWhole) {
    PrintFailureFacts facts(reason, ServerName(), QString::fromStdString(destination_), said);
    facts.jobId = jobId_;
    switch (Cancel(destination_, jobId_)) {
        case Cancelling::Cancelled:
            facts.job = UnfinishedJob::Cancelled;
            break;
        case Cancelling::Finished:
            facts.job = documentWhole ? UnfinishedJob::MayPrint : UnfinishedJob::Gone;
            break;
        case Cancelling::Unknown:
            facts.job = UnfinishedJob::Gone;
            break;
        case Cancelling::Unanswered: {
            facts.job = documentWhole ? UnfinishedJob::MayPrint : UnfinishedJob::WaitsIncomplete;
            std::lock_guard lock(staleMutex_);
            staleJobs_.push_back({server_, destination_, jobId_});
            break;
        }
    }
    failure_ = facts;
}

CupsTalk::Cancelling CupsTalk::Cancel(const std::string& destination, int id) {
    // A job left behind must still go when the waiting side has given up on this talk.
    const bool wasAbandoned = abandoned_.exchange(false);
    http_t* const talking = current_;
    Cancelling outcome = Cancelling::Unanswered;
    {
        const Connection connection{&cups_, Connect(deadlines::kCancel)};
        if (connection.http) {
            outcome = CancelOn(connection.http, destination, id);
        }
    }
    current_ = talking;
    if (wasAbandoned) {
        abandoned_ = true;
    }
    return outcome;
}

CupsTalk::Cancelling CupsTalk::CancelOn(http_t* http, const std::string& destination, int id) {
    switch (cups_.cupsCancelJob2(http, destination.c_str(), id, 0)) {
        case IPP_STATUS_OK:
            return Cancelling::Cancelled;
        case IPP_STATUS_ERROR_NOT_POSSIBLE:
            return Cancelling::Finished;  // already completed, cancelled or aborted
        case IPP_STATUS_ERROR_NOT_FOUND:
            return Cancelling::Unknown;
        default:
            return Cancelling::Unanswered;
    }
}

// After a print that reached the server, the jobs that earlier prints left on it go, on the
// same connection and within one cancelling deadline for all of them.
void CupsTalk::CancelStaleJobs(http_t* http) {
    std::vector<StaleJob> kept;
    StartStep(deadlines::kCancel);
    for (const StaleJob& job : TakeStaleJobs()) {
        if (job.server != server_ || TimedOut() ||
            CancelOn(http, job.destination, job.id) == Cancelling::Unanswered) {
            kept.push_back(job);
        }
    }
    std::lock_guard lock(staleMutex_);
    staleJobs_.insert(staleJobs_.end(), kept.begin(), kept.end());
}

}  // namespace zentrova::platform
