/*
 * Builds the wording of the failure box that PrintCommand::Click shows, from nothing but the facts
 * it is handed; no state is kept between calls. The reason of the failure picks the sentence
 * pattern, and where a print job may have been left behind, the state of that job picks what is
 * said of its fate and which advice follows. The fate and the advice are chosen by two separate
 * switches over the same job value, so they have to be changed together, or the box would
 * contradict itself. Words from libcups or the server are put in as they came.
 */
#include "print/PrintFailureText.h"

namespace zentrova::print {
namespace {

// These are whole sentences with their full stops, because the patterns below put only a space
// between the parts. They are set up when the program starts, so PrintFailureText must not be
// called from the initializer of a static object in another file.
const QString kNothingPrinted = QStringLiteral("Nothing was printed.");
const QString kPressAgain = QStringLiteral("Press Print again.");
const QString kCheckService = QStringLiteral(
    "Check that the printing system of this computer is running, then press Print again.");
const QString kChooseDefault = QStringLiteral(
    "Choose a default printer in the printer settings of this computer, then press Print "
    "again.");

// What became of the job, as one or two sentences; "nothing printed" when none was made.
QString JobOutcome(const PrintFailureFacts& facts) {
    // There is no default case, so that a compiler that checks switches over enums can point out a
    // job state added later without a text here.
    switch (facts.job) {
        case UnfinishedJob::None:
            return kNothingPrinted;
        case UnfinishedJob::Cancelled:
            return QStringLiteral("The print job was cancelled, so nothing was printed.");
        // JobAfterCancelling gives this for a job the server no longer knows or can cancel, when
        // the document had not gone out whole. With a whole document the same answers become
        // MayHavePrinted, since the job could have run to its end.
        case UnfinishedJob::Gone:
            return QStringLiteral("The print job never arrived whole, so nothing was printed.");
        // The job still waits, or the server gave no answer about it. StillToSettle keeps exactly
        // these two answers for a later print, which is why the text can speak of the next print
        // cancelling it; with a whole document they become MayPrint.
        case UnfinishedJob::WaitsIncomplete:
            return QStringLiteral(
                "The print job never arrived whole, so nothing was printed; it may stay "
                "queued, incomplete, until the next print cancels it.");
        case UnfinishedJob::MayPrint:
            return QStringLiteral(
                "The print service could not be told to cancel the print job, so the order "
                "form may still be queued and print later.");
        case UnfinishedJob::Printed:
            return QStringLiteral("The print service says that the order form has printed.");
        // Unlike Cancelled, the job was already cancelled or aborted before this program asked.
        case UnfinishedJob::Stopped:
            return QStringLiteral(
                "The print service had already stopped the print job, so nothing was printed.");
        case UnfinishedJob::MayHavePrinted:
            return QStringLiteral(
                "The print service no longer knows the print job, so the order form may have "
                "printed.");
        case UnfinishedJob::Unidentified:
            return QStringLiteral(
                "The print service did not tell which print job was the order form's, so it "
                "was not cancelled, and the order form may still be printed.");
    }
    // Reached only by a value that none of the cases names.
    return kNothingPrinted;
}

// What the buyer can do next; a form that printed or may print is looked for first, so that it
// does not print twice.
QString Advice(const PrintFailureFacts& facts, const QString& usual) {
    switch (facts.job) {
        case UnfinishedJob::Printed:
            return QStringLiteral("Take it from the printer; there is no need to print it again.");
        case UnfinishedJob::MayHavePrinted:
            return QStringLiteral("Look for it at the printer before pressing Print again.");
        case UnfinishedJob::MayPrint:
        case UnfinishedJob::Unidentified:
            return QStringLiteral("Look at the printer's queue before pressing Print again.");
        // Covers the states for which JobOutcome says that nothing was printed, so pressing Print
        // again cannot give a second form. A new state lands here unnoticed; one that may have
        // printed needs a case of its own above.
        default:
            return usual;
    }
}

// The server's own words, where it gave any, after a sentence that says what they mean.
QString Answered(const PrintFailureFacts& facts) {
    // The space in front belongs to the optional part, so an empty answer leaves no double space
    // in the caller's pattern.
    return facts.said.isEmpty() ? QString() : QStringLiteral(" It answered: %1").arg(facts.said);
}

// The loader's words on a printing system it could not load, which name the missing file or
// function for whoever installs the package.
QString LoadingSaid(const PrintFailureFacts& facts) {
    return facts.said.isEmpty() ? QString()
                                : QStringLiteral(" Loading it said: %1").arg(facts.said);
}

// A refusal that the buyer, or whoever looks after the printer, can do something about.
QString Refusal(const PrintFailureFacts& facts, const QString& what, const QString& usual) {
    // The first two places touch because Answered brings its own space. All four texts go in with
    // one arg call: chained calls would search the inserted words again, and a "%1" in the
    // server's answer would be taken for a place to fill.
    return QStringLiteral("%1%2 %3 %4")
        .arg(what, Answered(facts), JobOutcome(facts), Advice(facts, usual));
}

QString NotAnswering(const PrintFailureFacts& facts) {
    // Without a job there is no outcome to tell and no second form to fear, so the usual advice is
    // given directly.
    if (facts.job == UnfinishedJob::None) {
        return QStringLiteral(
                   "The print service (CUPS at %1) does not answer, so nothing was "
                   "printed. %2")
            .arg(facts.server, kCheckService);
    }
    // Advice may replace the usual hint: with MayPrint the box says the form may print later and
    // sends the buyer to the queue, while with Cancelled it asks to check the printing system.
    return QStringLiteral(
               "The print service (CUPS at %1) stopped answering while the order form was sent "
               "to the printer \"%2\". %3 %4")
        .arg(facts.server, facts.destination, JobOutcome(facts), Advice(facts, kCheckService));
}

QString Refused(const PrintFailureFacts& facts) {
    // Without a destination the failure came before a printer was known, so the text cannot name
    // one.
    if (facts.destination.isEmpty()) {
        return QStringLiteral("The print service could not name the default printer: %1 %2 %3")
            .arg(facts.said, kNothingPrinted, kPressAgain);
    }
    if (facts.job == UnfinishedJob::None) {
        return QStringLiteral("The printer \"%1\" refused the order form: %2 %3 %4")
            .arg(facts.destination, facts.said, kNothingPrinted, kPressAgain);
    }
    return QStringLiteral("Sending the order form to the printer \"%1\" failed: %2 %3 %4")
        .arg(facts.destination, facts.said, JobOutcome(facts), Advice(facts, kPressAgain));
}

}  // namespace

QString PrintFailureText(const PrintFailureFacts& facts) {
    switch (facts.reason) {
        case PrintFailureReason::PrintingSystemMissing:
            return QStringLiteral(
                       "The printing system of this computer (CUPS, Debian package libcups2) is "
                       "not installed, so nothing was printed.%1 Install it, then press Print "
                       "again.")
                .arg(LoadingSaid(facts));
        // For a library that lacks ippPort, the middle reads "so nothing was printed. Loading it
        // said: ... lacks ippPort. Install libcups2 2.4 or later".
        case PrintFailureReason::PrintingSystemIncomplete:
            return QStringLiteral(
                       "The printing system of this computer (CUPS, Debian package libcups2) is "
                       "too old or incomplete, so nothing was printed.%1 Install libcups2 2.4 or "
                       "later, then press Print again.")
                .arg(LoadingSaid(facts));
        case PrintFailureReason::Unreachable:
            return QStringLiteral(
                       "The print service cannot be reached (CUPS at %1), so nothing "
                       "was printed. %2")
                .arg(facts.server, kCheckService);
        case PrintFailureReason::NotAnswering:
            return NotAnswering(facts);
        case PrintFailureReason::NoDefaultDestination:
        case PrintFailureReason::DestinationMissing:
            // libcups's words say whether no default is set or which setting names a missing one.
            return QStringLiteral("The default printer cannot be found: %1 %2 %3")
                .arg(facts.said, kNothingPrinted, kChooseDefault);
        case PrintFailureReason::NotAcceptingJobs: {
            QString text = facts.said;
            if (!facts.stateReason.isEmpty()) {
                text += QStringLiteral(" Reason given: %1").arg(facts.stateReason);
            }
            // The arg call binds to the literal alone, before the joining, so the server's words
            // already in text are not searched for places to fill.
            return text + QStringLiteral(
                              " %1 Let the printer \"%2\" accept jobs again, or choose another "
                              "default printer, then press Print again.")
                              .arg(kNothingPrinted, facts.destination);
        }
        // The printer and server names are filled in before Refusal sees the sentence, so
        // Refusal's own numbering starts afresh.
        case PrintFailureReason::NoRoom:
            return Refusal(
                facts,
                QStringLiteral("The print service (CUPS at %1) has no room for the order form "
                               "for the printer \"%2\": its spool may be full.")
                    .arg(facts.server, facts.destination),
                QStringLiteral("Ask whoever looks after the print service to make room, or "
                               "choose another default printer, then press Print again."));
        case PrintFailureReason::NotAllowed:
            return Refusal(
                facts,
                QStringLiteral("The print service (CUPS at %1) does not let this user print on "
                               "the printer \"%2\".")
                    .arg(facts.server, facts.destination),
                QStringLiteral("Ask whoever looks after the printer to let you print, or choose "
                               "another default printer, then press Print again."));
        case PrintFailureReason::Busy:
            return Refusal(
                facts,
                QStringLiteral("The printer \"%1\" is too busy to take the order form now.")
                    .arg(facts.destination),
                QStringLiteral("Wait a few minutes, then press Print again."));
        case PrintFailureReason::FormatRefused:
            return Refusal(facts,
                           QStringLiteral("The printer \"%1\" does not take plain text, which "
                                          "the order form is.")
                               .arg(facts.destination),
                           QStringLiteral("Choose another default printer in the printer "
                                          "settings of this computer, then press Print again."));
        // AnswerReason falls back to this for a status it has no better reason for, so the words
        // that came with it carry the explanation.
        case PrintFailureReason::FailedWhileSending:
            return Refused(facts);
        // ClassifyCupsFailure drops libcups's words for this reason, as they concern an earlier
        // request; the cause is therefore written out here.
        case PrintFailureReason::NotConfirmed:
            return QStringLiteral(
                       "Sending the order form to the printer \"%1\" failed: The connection to "
                       "the print service broke off before it confirmed the job. %2 %3")
                .arg(facts.destination, JobOutcome(facts), Advice(facts, kPressAgain));
    }
    return kNothingPrinted;
}

}  // namespace zentrova::print
