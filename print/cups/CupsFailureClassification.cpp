#include "print/cups/CupsFailureClassification.h"

namespace zentrova::print {
namespace {

using Reason = PrintFailureReason;

// An answer of the server that says why it took no job or document, as far as the buyer can
// act on it.
Reason AnswerReason(ipp_status_t status) {
    switch (status) {
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
            return Reason::NotAcceptingJobs;
        // HTTP 413, the answer of a server whose spool is full; libcups turns it into
        // client-error-request-value-too-long.
        case IPP_STATUS_ERROR_REQUEST_ENTITY:
        case IPP_STATUS_ERROR_REQUEST_VALUE:
            return Reason::NoRoom;
        case IPP_STATUS_ERROR_FORBIDDEN:
        case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        case IPP_STATUS_ERROR_ACCOUNT_INFO_NEEDED:
        case IPP_STATUS_ERROR_ACCOUNT_CLOSED:
        case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
        case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED:
            return Reason::NotAllowed;
        case IPP_STATUS_ERROR_BUSY:
        case IPP_STATUS_ERROR_TEMPORARY:
        case IPP_STATUS_ERROR_TOO_MANY_JOBS:
        case IPP_STATUS_ERROR_TOO_MANY_DOCUMENTS:
            return Reason::Busy;
        case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
            return Reason::FormatRefused;
        default:
            return Reason::FailedWhileSending;
    }
}

// A refusal: of the destination's details, or of the job.
Reason RefusalReason(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_NOT_FOUND ? Reason::DestinationMissing : AnswerReason(status);
}

Reason StepReason(const CupsStepReport& report) {
    if (report.step == CupsStep::Connect) {
        return Reason::Unreachable;
    }
    if (report.givenUp || report.timedOut) {
        return Reason::NotAnswering;
    }
    switch (report.step) {
        case CupsStep::Connect:
            return Reason::Unreachable;
        case CupsStep::FindDestination:
            // libcups says "not found" both when nothing names a default and when a setting
            // (LPDEST, PRINTER, lpoptions) names one the server lacks; the server's own answer
            // on its default tells the two apart.
            if (report.status == IPP_STATUS_ERROR_NOT_FOUND) {
                return report.defaultNamed ? Reason::DestinationMissing
                                           : Reason::NoDefaultDestination;
            }
            return AnswerReason(report.status);
        case CupsStep::DescribeDestination:
        case CupsStep::CreateJob:
            return RefusalReason(report.status);
        case CupsStep::Send:
            return AnswerReason(report.status);
        case CupsStep::Confirm:
            // A connection that broke off before the answer leaves libcups's last error at the
            // success of the request before.
            return report.answered || report.status > IPP_STATUS_OK_CONFLICTING
                       ? AnswerReason(report.status)
                       : Reason::NotConfirmed;
    }
    return Reason::FailedWhileSending;
}

}  // namespace

CupsFailureWords ClassifyCupsFailure(const CupsStepReport& report) {
    const Reason reason = StepReason(report);
    // No connection, a talk given up on and a broken-off confirmation leave nothing of libcups
    // worth reading: its last words are about something else.
    const bool wordsBelong =
        report.step != CupsStep::Connect && !report.givenUp && reason != Reason::NotConfirmed;
    return {reason, wordsBelong ? AsSentence(QString::fromStdString(report.said)) : QString()};
}

JobAnswer ReadJobLookup(const JobLookup& lookup, const std::string& uuidMade) {
    if (uuidMade.empty()) {
        return JobAnswer::Unidentified;
    }
    if (!lookup.answered) {
        return JobAnswer::Unanswered;
    }
    if (lookup.status == IPP_STATUS_ERROR_NOT_FOUND) {
        return JobAnswer::Unknown;
    }
    if (lookup.status > IPP_STATUS_OK_CONFLICTING) {
        return JobAnswer::Unanswered;  // refused or failed: nothing is known of the job
    }
    if (lookup.uuid != uuidMade) {
        return JobAnswer::NotOurs;
    }
    switch (lookup.state) {
        case IPP_JSTATE_COMPLETED:
            return JobAnswer::Printed;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            return JobAnswer::Stopped;
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_PROCESSING:
        case IPP_JSTATE_STOPPED:
            return JobAnswer::Waiting;
        default:
            return JobAnswer::Unanswered;  // an answer without the job's state
    }
}

JobAnswer ReadCancelAnswer(ipp_status_t status) {
    switch (status) {
        case IPP_STATUS_OK:
            return JobAnswer::Cancelled;
        case IPP_STATUS_ERROR_NOT_POSSIBLE:
            return JobAnswer::Finished;
        case IPP_STATUS_ERROR_NOT_FOUND:
            return JobAnswer::Unknown;
        default:
            return JobAnswer::Unanswered;
    }
}

bool StillToSettle(JobAnswer answer) {
    return answer == JobAnswer::Unanswered || answer == JobAnswer::Waiting;
}

UnfinishedJob JobAfterCancelling(JobAnswer answer, bool documentWhole) {
    switch (answer) {
        case JobAnswer::Cancelled:
            return UnfinishedJob::Cancelled;
        case JobAnswer::Printed:
            return UnfinishedJob::Printed;
        case JobAnswer::Stopped:
            return UnfinishedJob::Stopped;
        case JobAnswer::Finished:
        case JobAnswer::Unknown:
        case JobAnswer::NotOurs:
            return documentWhole ? UnfinishedJob::MayHavePrinted : UnfinishedJob::Gone;
        case JobAnswer::Waiting:
        case JobAnswer::Unanswered:
            return documentWhole ? UnfinishedJob::MayPrint : UnfinishedJob::WaitsIncomplete;
        case JobAnswer::Unidentified:
            return UnfinishedJob::Unidentified;
    }
    return UnfinishedJob::MayPrint;
}

QString AsSentence(QString text) {
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith('.')) {
        text += '.';
    }
    return text;
}

}  // namespace zentrova::print
