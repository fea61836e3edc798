// How a failure of libcups or the print server is told apart, from what the talk saw at the step
// that failed: a table of the cases, with no server anywhere.
#include <cups/ipp.h>

#include <QTest>
#include <string>

#include "print/cups/CupsFailureClassification.h"

using zentrova::print::AsSentence;
using zentrova::print::ClassifyCupsFailure;
using zentrova::print::CupsFailureWords;
using zentrova::print::CupsStep;
using zentrova::print::CupsStepReport;
using zentrova::print::JobAfterCancelling;
using zentrova::print::JobAnswer;
using zentrova::print::JobLookup;
using zentrova::print::PrintFailureReason;
using zentrova::print::ReadCancelAnswer;
using zentrova::print::ReadJobLookup;
using zentrova::print::StillToSettle;
using zentrova::print::UnfinishedJob;

// Checks, from tables held in memory, how a failed talk with CUPS becomes a reason and words for
// the user, and how the fate of an unfinished job is worked out. Each slot ending in _data fills a
// table, and QtTest runs its partner once per row, so rows share no state and their order does not
// matter. The tables follow a print's course: a step's report gives a failure reason, a job lookup
// or a cancel reply gives a JobAnswer, and that answer, with whether the whole document was sent,
// gives the UnfinishedJob. The types registered here are used as table columns, which QtTest
// stores through Qt's metatype system.
Q_DECLARE_METATYPE(CupsStepReport)
Q_DECLARE_METATYPE(PrintFailureReason)
Q_DECLARE_METATYPE(JobAnswer)
Q_DECLARE_METATYPE(JobLookup)
Q_DECLARE_METATYPE(UnfinishedJob)
Q_DECLARE_METATYPE(ipp_status_t)

class CupsFailureClassificationTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest pairs the two slots by name alone: the table must be called exactly as its test with
    // _data added, so rename both together.
    void tellsTheReasonAndKeepsTheWordsThatBelong_data();
    void tellsTheReasonAndKeepsTheWordsThatBelong();
    void knowsTheJobOnlyByItsIdentity_data();
    void knowsTheJobOnlyByItsIdentity();
    void readsTheAnswerToCancelling_data();
    void readsTheAnswerToCancelling();
    void tellsWhatBecameOfACancelledJob_data();
    void tellsWhatBecameOfACancelledJob();
    void makesASentenceOfLibcupsWords_data();
    void makesASentenceOfLibcupsWords();
};

// Rows go step by step, and several carry a status that points to another reason than the expected
// one, to fix which sign wins. An empty "said" means that libcups' words do not belong to the
// failure and must be dropped.
void CupsFailureClassificationTest::tellsTheReasonAndKeepsTheWordsThatBelong_data() {
    QTest::addColumn<CupsStepReport>("report");
    QTest::addColumn<PrintFailureReason>("reason");
    QTest::addColumn<QString>("said");
    using R = PrintFailureReason;

    // At Connect the words are dropped, whatever they are: the expected text is empty although the
    // report says "No such file or directory".
    QTest::newRow("no connection") << CupsStepReport{.step = CupsStep::Connect,
                                                     .status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                                                     .said = "No such file or directory"}
                                   << R::Unreachable << QString();
    // The one step where a timeout does not give NotAnswering: nobody was reached, so the reason
    // stays Unreachable, even with a status of OK.
    QTest::newRow("no connection within the deadline")
        << CupsStepReport{.step = CupsStep::Connect,
                          .timedOut = true,
                          .status = IPP_STATUS_OK,
                          .said = "Connection timed out"}
        << R::Unreachable << QString();

    // A timeout after connecting gives NotAnswering and keeps the words, made into a sentence:
    // "Timed out" becomes "Timed out."
    QTest::newRow("finding: silent server")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                          .said = "Timed out"}
        << R::NotAnswering << QStringLiteral("Timed out.");
    // This row and the next have the same step and status, IPP_STATUS_ERROR_NOT_FOUND. Only
    // defaultNamed separates them: unset, there is no default to print to; set, a default was
    // named but the server does not have it.
    QTest::newRow("finding: nothing names a default")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .said = "No default destination."}
        << R::NoDefaultDestination << QStringLiteral("No default destination.");
    QTest::newRow("finding: a setting names a printer the server lacks")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .defaultNamed = true,
                          .said = "The printer or class does not exist."}
        << R::DestinationMissing << QStringLiteral("The printer or class does not exist.");
    // The timeout outranks the status: NOT_FOUND here would otherwise read as
    // NoDefaultDestination, which a silent server never said. The words are kept all the same.
    QTest::newRow("finding: silent while asked for its default")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .said = "No default destination"}
        << R::NotAnswering << QStringLiteral("No default destination.");
    QTest::newRow("finding: the server refuses")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .status = IPP_STATUS_ERROR_FORBIDDEN,
                          .said = "Forbidden"}
        << R::NotAllowed << QStringLiteral("Forbidden.");

    // The words already end with a full stop, so none is added, and the quoted printer name comes
    // through unchanged.
    QTest::newRow("details: the printer refuses jobs")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .status = IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                          .said = "Destination \"office\" is not accepting jobs."}
        << R::NotAcceptingJobs << QStringLiteral("Destination \"office\" is not accepting jobs.");
    QTest::newRow("details: the printer has gone")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .said = "Not Found"}
        << R::DestinationMissing << QStringLiteral("Not Found.");
    // A server error with no reason of its own falls back to FailedWhileSending, even at a step
    // before any job exists.
    QTest::newRow("details: the server refuses")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .status = IPP_STATUS_ERROR_INTERNAL,
                          .said = "Internal Server Error"}
        << R::FailedWhileSending << QStringLiteral("Internal Server Error.");
    // The status would mean NotAcceptingJobs, as two rows above this it does, but the timeout is
    // looked at first.
    QTest::newRow("details: silent server")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                          .said = "Timed out"}
        << R::NotAnswering << QStringLiteral("Timed out.");

    // Giving up leaves a status and words of success behind. They say nothing of the failure, so
    // the reason comes from givenUp and "successful-ok" must not reach the user.
    QTest::newRow("job: given up on before it was made")
        << CupsStepReport{.step = CupsStep::CreateJob,
                          .givenUp = true,
                          .status = IPP_STATUS_OK,
                          .said = "successful-ok"}
        << R::NotAnswering << QString();
    QTest::newRow("job: the printer refuses jobs")
        << CupsStepReport{.step = CupsStep::CreateJob,
                          .status = IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                          .said = "Destination \"office\" is not accepting jobs."}
        << R::NotAcceptingJobs << QStringLiteral("Destination \"office\" is not accepting jobs.");
    QTest::newRow("job: the printer has gone")
        << CupsStepReport{.step = CupsStep::CreateJob,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .said = "The printer does not exist."}
        << R::DestinationMissing << QStringLiteral("The printer does not exist.");
    // The same step, status and words as the row that was given up on, but without givenUp: now
    // the reason is FailedWhileSending and the words stay, as nothing else explains the missing
    // job.
    QTest::newRow("job: a success that gave no job")
        << CupsStepReport{.step = CupsStep::CreateJob,
                          .status = IPP_STATUS_OK,
                          .said = "successful-ok"}
        << R::FailedWhileSending << QStringLiteral("successful-ok.");
    QTest::newRow("job: silent server")
        << CupsStepReport{.step = CupsStep::CreateJob,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                          .said = "Timed out"}
        << R::NotAnswering << QStringLiteral("Timed out.");

    // Giving up reads the same once the job exists; what becomes of that job is a separate
    // question, covered by the tables on job answers below.
    QTest::newRow("sending: given up on after the job was made")
        << CupsStepReport{.step = CupsStep::Send,
                          .givenUp = true,
                          .status = IPP_STATUS_OK,
                          .said = "successful-ok"}
        << R::NotAnswering << QString();
    QTest::newRow("sending: the connection broke")
        << CupsStepReport{.step = CupsStep::Send,
                          .status = IPP_STATUS_ERROR_INTERNAL,
                          .said = "Broken pipe"}
        << R::FailedWhileSending << QStringLiteral("Broken pipe.");
    QTest::newRow("sending: silent server") << CupsStepReport{.step = CupsStep::Send,
                                                              .timedOut = true,
                                                              .status = IPP_STATUS_ERROR_INTERNAL,
                                                              .said = "Timed out"}
                                            << R::NotAnswering << QStringLiteral("Timed out.");

    // With answered set, the status is the server's own reply to this request and can be read for
    // its meaning, here NoRoom.
    QTest::newRow("confirming: the server refuses the document")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_ERROR_REQUEST_ENTITY,
                          .answered = true,
                          .said = "Request Entity Too Large"}
        << R::NoRoom << QStringLiteral("Request Entity Too Large.");
    // Answers of a server that the buyer, or whoever looks after the printer, can act on.
    struct Answer {
        // The title of the row in the test's output.
        const char* name;
        CupsStep step;
        ipp_status_t status;
        // Must be given without a full stop at the end, since the loop adds one to form the
        // expected words.
        const char* said;
        R reason;
    };
    // Each element is spelled out as Answer{...} because a range-for over a bare braced list needs
    // one deducible type for all its elements.
    for (const Answer& answer : {
             // A different status from the Request Entity Too Large row at Confirm, yet the same
             // reason: both codes have to lead to NoRoom.
             Answer{"sending: a full spool (HTTP 413 as libcups gives it)", CupsStep::Send,
                    IPP_STATUS_ERROR_REQUEST_VALUE, "Request Entity Too Large", R::NoRoom},
             Answer{"job: not allowed", CupsStep::CreateJob, IPP_STATUS_ERROR_NOT_AUTHORIZED,
                    "Not authorized", R::NotAllowed},
             Answer{"job: needs a password", CupsStep::CreateJob,
                    IPP_STATUS_ERROR_NOT_AUTHENTICATED, "Unauthorized", R::NotAllowed},
             Answer{"job: an account at its limit", CupsStep::CreateJob,
                    IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED, "Quota reached", R::NotAllowed},
             Answer{"job: the printer busy", CupsStep::CreateJob, IPP_STATUS_ERROR_BUSY,
                    "Printer busy", R::Busy},
             Answer{"job: too many jobs", CupsStep::CreateJob, IPP_STATUS_ERROR_TOO_MANY_JOBS,
                    "Too many active jobs", R::Busy},
             Answer{"details: a passing trouble", CupsStep::DescribeDestination,
                    IPP_STATUS_ERROR_TEMPORARY, "Temporary error", R::Busy},
             Answer{"confirming: no plain text", CupsStep::Confirm,
                    IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED,
                    "Unsupported document-format \"text/plain\"", R::FormatRefused},
             Answer{"confirming: a device error, not known", CupsStep::Confirm,
                    IPP_STATUS_ERROR_DEVICE, "Device error", R::FailedWhileSending},
         }) {
        // The expected text is built from the input, "Printer busy" giving "Printer busy." The +
        // binds tighter than <<, so the stop joins the text before it goes into the column.
        QTest::newRow(answer.name) << CupsStepReport{.step = answer.step,
                                                     .status = answer.status,
                                                     .answered = true,
                                                     .said = answer.said}
                                   << answer.reason << QString::fromUtf8(answer.said) + '.';
    }
    // No answer came, but the status is an error, so it belongs to this failure: the reason is
    // FailedWhileSending and the words are kept. The next two rows differ in having a status of
    // success.
    QTest::newRow("confirming: an error recorded, no answer")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_ERROR_INTERNAL,
                          .said = "Connection reset by peer"}
        << R::FailedWhileSending << QStringLiteral("Connection reset by peer.");
    // No answer and a status of success: the status is left from an earlier request, so neither it
    // nor its words may be taken as a confirmation. The reason is NotConfirmed, with no words.
    QTest::newRow("confirming: broken off, last words of the request before")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_OK,
                          .said = "successful-ok"}
        << R::NotConfirmed << QString();
    // IPP has more than one success code. A test for IPP_STATUS_OK alone would take this one for
    // an error and show its words.
    QTest::newRow("confirming: broken off with a conflict the request before")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_OK_CONFLICTING,
                          .said = "successful-ok-conflicting-attributes"}
        << R::NotConfirmed << QString();
    // Also a status of OK without an answer, but the timeout decides before NotConfirmed is
    // considered, and its words are kept.
    QTest::newRow("confirming: silent server") << CupsStepReport{.step = CupsStep::Confirm,
                                                                 .timedOut = true,
                                                                 .status = IPP_STATUS_OK,
                                                                 .said = "Timed out"}
                                               << R::NotAnswering << QStringLiteral("Timed out.");
}

// QCOMPARE leaves the function at the first mismatch, so a row with a wrong reason does not report
// on its words. Each QFETCH must match its column in both name and type.
void CupsFailureClassificationTest::tellsTheReasonAndKeepsTheWordsThatBelong() {
    QFETCH(CupsStepReport, report);
    QFETCH(PrintFailureReason, reason);
    QFETCH(QString, said);

    const CupsFailureWords words = ClassifyCupsFailure(report);
    QCOMPARE(words.reason, reason);
    QCOMPARE(words.said, said);
}

// A JobLookup is filled in order with whether the server answered, the status, the identity it
// gave for the job and the job's state. The column uuidMade is the identity noted when the job was
// made, empty if there was none.
void CupsFailureClassificationTest::knowsTheJobOnlyByItsIdentity_data() {
    QTest::addColumn<JobLookup>("lookup");
    QTest::addColumn<QString>("uuidMade");
    QTest::addColumn<JobAnswer>("answer");
    const std::string made = "urn:uuid:4c3e63a5-0f3b-3a2c-6d1e-9b0a8c2f7e11";
    const std::string other = "urn:uuid:0d9a5b61-77c2-3f40-5e8b-1a2b3c4d5e6f";
    const QString madeText = QString::fromStdString(made);
    // Held, pending and processing all read as Waiting: the job is ours and has not ended.
    QTest::newRow("ours, waiting for its document")
        << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_HELD} << madeText << JobAnswer::Waiting;
    QTest::newRow("ours, pending") << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_PENDING}
                                   << madeText << JobAnswer::Waiting;
    QTest::newRow("ours, printing") << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_PROCESSING}
                                    << madeText << JobAnswer::Waiting;
    QTest::newRow("ours, printed") << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_COMPLETED}
                                   << madeText << JobAnswer::Printed;
    // Cancelled by someone else and aborted both read as Stopped. JobAnswer::Cancelled is kept for
    // the reply to our own cancel request, tested further down.
    QTest::newRow("ours, cancelled by someone")
        << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_CANCELED} << madeText
        << JobAnswer::Stopped;
    QTest::newRow("ours, aborted") << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_ABORTED}
                                   << madeText << JobAnswer::Stopped;
    // Job numbers can be given out again, so a good status and a live state are not enough. With
    // another identity the job is NotOurs, and its state must not be taken for that of our print.
    QTest::newRow("the number reused by a restarted server")
        << JobLookup{true, IPP_STATUS_OK, other, IPP_JSTATE_PENDING} << madeText
        << JobAnswer::NotOurs;
    // An identity missing from the answer counts as a different one. An identity missing on our
    // side is another case, Unidentified, in the last two rows.
    QTest::newRow("the number's job gives no identity")
        << JobLookup{true, IPP_STATUS_OK, "", IPP_JSTATE_PENDING} << madeText << JobAnswer::NotOurs;
    // NOT_FOUND is a definite statement that the job is not there, hence Unknown. The refusal
    // below tells nothing about the job, so it counts as Unanswered although a reply came.
    QTest::newRow("no job of that number")
        << JobLookup{true, IPP_STATUS_ERROR_NOT_FOUND, "", 0} << madeText << JobAnswer::Unknown;
    QTest::newRow("no answer") << JobLookup{} << madeText << JobAnswer::Unanswered;
    QTest::newRow("refused") << JobLookup{true, IPP_STATUS_ERROR_FORBIDDEN, "", 0} << madeText
                             << JobAnswer::Unanswered;
    // Zero is no IPP job state, as these start at 3. The identity matches, but how the job stands
    // is not told, so it is treated like no answer.
    QTest::newRow("ours, no state given")
        << JobLookup{true, IPP_STATUS_OK, made, 0} << madeText << JobAnswer::Unanswered;
    // Without an identity of our own no lookup can prove the job ours, so the result is
    // Unidentified whatever the server says. The next row shows the same when it says nothing.
    QTest::newRow("made without an identity, waiting")
        << JobLookup{true, IPP_STATUS_OK, made, IPP_JSTATE_HELD} << QString()
        << JobAnswer::Unidentified;
    QTest::newRow("made without an identity, the server not answering")
        << JobLookup{} << QString() << JobAnswer::Unidentified;
}

void CupsFailureClassificationTest::knowsTheJobOnlyByItsIdentity() {
    QFETCH(JobLookup, lookup);
    QFETCH(QString, uuidMade);
    QFETCH(JobAnswer, answer);
    QCOMPARE(ReadJobLookup(lookup, uuidMade.toStdString()), answer);
}

// ReadCancelAnswer sees the status alone, so it can tell that a job is over but not how it ended.
void CupsFailureClassificationTest::readsTheAnswerToCancelling_data() {
    QTest::addColumn<ipp_status_t>("status");
    QTest::addColumn<JobAnswer>("answer");
    QTest::newRow("cancelled") << IPP_STATUS_OK << JobAnswer::Cancelled;
    // One status stands for three endings, so the answer is only Finished. JobAfterCancelling then
    // has to go by how much of the document was sent.
    QTest::newRow("already completed, cancelled or aborted")
        << IPP_STATUS_ERROR_NOT_POSSIBLE << JobAnswer::Finished;
    QTest::newRow("not known to the server") << IPP_STATUS_ERROR_NOT_FOUND << JobAnswer::Unknown;
    // This and the next two rows leave open whether the job still exists, so they must not read as
    // Unknown, which would close the matter.
    QTest::newRow("no connection") << IPP_STATUS_ERROR_SERVICE_UNAVAILABLE << JobAnswer::Unanswered;
    QTest::newRow("refused") << IPP_STATUS_ERROR_FORBIDDEN << JobAnswer::Unanswered;
    QTest::newRow("server error") << IPP_STATUS_ERROR_INTERNAL << JobAnswer::Unanswered;
}

void CupsFailureClassificationTest::readsTheAnswerToCancelling() {
    QFETCH(ipp_status_t, status);
    QFETCH(JobAnswer, answer);
    QCOMPARE(ReadCancelAnswer(status), answer);
}

// What the buyer is told of the job, and whether a later print looks it up again.
void CupsFailureClassificationTest::tellsWhatBecameOfACancelledJob_data() {
    // Each answer is paired with how much of the document was sent. That matters only where the
    // answer leaves the ending open: Cancelled and Printed give the same result either way.
    QTest::addColumn<JobAnswer>("answer");
    QTest::addColumn<bool>("documentWhole");
    QTest::addColumn<UnfinishedJob>("job");
    // True for Unanswered alone. StillToSettle is given only the answer, so both rows of an answer
    // must agree in this column.
    QTest::addColumn<bool>("settledLater");
    using A = JobAnswer;
    using J = UnfinishedJob;
    QTest::newRow("cancelled, part sent") << A::Cancelled << false << J::Cancelled << false;
    QTest::newRow("cancelled, all sent") << A::Cancelled << true << J::Cancelled << false;
    QTest::newRow("printed, all sent") << A::Printed << true << J::Printed << false;
    QTest::newRow("printed, part sent") << A::Printed << false << J::Printed << false;
    QTest::newRow("stopped by the server") << A::Stopped << true << J::Stopped << false;
    // Finished, Unknown and NotOurs follow one rule: a job that got part of its document is Gone,
    // while one that got all of it may have printed before it ended.
    QTest::newRow("finished, how not told, part sent") << A::Finished << false << J::Gone << false;
    QTest::newRow("finished, how not told, all sent")
        << A::Finished << true << J::MayHavePrinted << false;
    QTest::newRow("unknown, part sent") << A::Unknown << false << J::Gone << false;
    QTest::newRow("unknown, all sent") << A::Unknown << true << J::MayHavePrinted << false;
    QTest::newRow("another job has its number, part sent")
        << A::NotOurs << false << J::Gone << false;
    QTest::newRow("another job has its number, all sent")
        << A::NotOurs << true << J::MayHavePrinted << false;
    // Nothing was learnt, so the job may still be on the server: incomplete, it waits for the
    // rest; complete, it may yet print. Both are to be looked up again later.
    QTest::newRow("unanswered, part sent") << A::Unanswered << false << J::WaitsIncomplete << true;
    QTest::newRow("unanswered, all sent") << A::Unanswered << true << J::MayPrint << true;
    // Not settled later, in contrast to Unanswered: a later lookup would have no identity to
    // compare and would end at Unidentified again.
    QTest::newRow("unidentified, part sent")
        << A::Unidentified << false << J::Unidentified << false;
    QTest::newRow("unidentified, all sent") << A::Unidentified << true << J::Unidentified << false;
}

void CupsFailureClassificationTest::tellsWhatBecameOfACancelledJob() {
    QFETCH(JobAnswer, answer);
    QFETCH(bool, documentWhole);
    QFETCH(UnfinishedJob, job);
    QFETCH(bool, settledLater);
    QCOMPARE(JobAfterCancelling(answer, documentWhole), job);
    QCOMPARE(StillToSettle(answer), settledLater);
}

// Covers the helper on its own: trim the blanks, then add a full stop unless there is one or
// nothing is left.
void CupsFailureClassificationTest::makesASentenceOfLibcupsWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("words") << QStringLiteral("Forbidden") << QStringLiteral("Forbidden.");
    QTest::newRow("already a sentence")
        << QStringLiteral("No default destination.") << QStringLiteral("No default destination.");
    // Trimming has to come before the stop is added; otherwise "  Broken pipe \n" would get its
    // stop after the line break.
    QTest::newRow("blanks around")
        << QStringLiteral("  Broken pipe \n") << QStringLiteral("Broken pipe.");
    // Empty text must stay empty and not turn into a lone full stop. The next row asks the same of
    // text that is empty only after trimming. QString compares null and empty as equal, so either
    // may be returned.
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void CupsFailureClassificationTest::makesASentenceOfLibcupsWords() {
    QFETCH(QString, text);
    QFETCH(QString, sentence);
    QCOMPARE(AsSentence(text), sentence);
}

// Makes no application object, which is enough here: the functions under test are called directly
// and no event loop is needed.
QTEST_APPLESS_MAIN(CupsFailureClassificationTest)
#include "CupsFailureClassificationTest.moc"
