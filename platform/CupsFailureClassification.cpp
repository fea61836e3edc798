#include "platform/CupsFailureClassification.h"

namespace zentrova::platform {
namespace {

using Reason = PrintFailureReason;

// A refusal: of the destination's details, or of the job.
Reason RefusalReason(ipp_status_t status) {
    switch (status) {
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
            return Reason::NotAcceptingJobs;
        case IPP_STATUS_ERROR_NOT_FOUND:
            return Reason::DestinationMissing;
        default:
            return Reason::FailedWhileSending;
    }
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
            return Reason::FailedWhileSending;
        case CupsStep::DescribeDestination:
        case CupsStep::CreateJob:
            return RefusalReason(report.status);
        case CupsStep::Send:
            return Reason::FailedWhileSending;
        case CupsStep::Confirm:
            // A connection that broke off before the answer leaves libcups's last error at the
            // success of the request before.
            return report.answered || report.status > IPP_STATUS_OK_CONFLICTING
                       ? Reason::FailedWhileSending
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

CancelAnswer ReadCancelAnswer(ipp_status_t status) {
    switch (status) {
        case IPP_STATUS_OK:
            return CancelAnswer::Cancelled;
        case IPP_STATUS_ERROR_NOT_POSSIBLE:
            return CancelAnswer::Finished;
        case IPP_STATUS_ERROR_NOT_FOUND:
            return CancelAnswer::Unknown;
        default:
            return CancelAnswer::Unanswered;
    }
}

UnfinishedJob JobAfterCancelling(CancelAnswer answer, bool documentWhole) {
    switch (answer) {
        case CancelAnswer::Cancelled:
            return UnfinishedJob::Cancelled;
        case CancelAnswer::Finished:
            return documentWhole ? UnfinishedJob::MayPrint : UnfinishedJob::Gone;
        case CancelAnswer::Unknown:
            return UnfinishedJob::Gone;
        case CancelAnswer::Unanswered:
            return documentWhole ? UnfinishedJob::MayPrint : UnfinishedJob::WaitsIncomplete;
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

}  // namespace zentrova::platform
