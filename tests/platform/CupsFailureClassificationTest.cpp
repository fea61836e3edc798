// How a failure of libcups or the print server is told apart, from what the talk saw at the step
// that failed: a table of the cases, with no server anywhere.
#include <cups/ipp.h>

#include <QTest>
#include <string>

#include "platform/CupsFailureClassification.h"

using zentrova::platform::AsSentence;
using zentrova::platform::CancelAnswer;
using zentrova::platform::ClassifyCupsFailure;
using zentrova::platform::CupsFailureWords;
using zentrova::platform::CupsStep;
using zentrova::platform::CupsStepReport;
using zentrova::platform::JobAfterCancelling;
using zentrova::platform::PrintFailureReason;
using zentrova::platform::ReadCancelAnswer;
using zentrova::platform::UnfinishedJob;

// Checks four functions against tables of hand-made inputs. Qt Test pairs each test slot with the
// slot of the same name ending in _data, then runs the test once for each row and hands it the
// row's values by column name. The functions cover the course of a failed print: sorting the
// failed step, reading the status of a cancel request, combining that with how much of the
// document was sent, and tidying the words to be shown. Rows share no state, so any of them can
// run alone. The metatype declarations let these types travel through the table columns.
Q_DECLARE_METATYPE(CupsStepReport)
Q_DECLARE_METATYPE(PrintFailureReason)
Q_DECLARE_METATYPE(CancelAnswer)
Q_DECLARE_METATYPE(UnfinishedJob)
Q_DECLARE_METATYPE(ipp_status_t)

class CupsFailureClassificationTest : public QObject {
    Q_OBJECT
  private slots:
    void tellsTheReasonAndKeepsTheWordsThatBelong_data();
    void tellsTheReasonAndKeepsTheWordsThatBelong();
    void readsTheAnswerToCancelling_data();
    void readsTheAnswerToCancelling();
    void tellsWhatBecameOfACancelledJob_data();
    void tellsWhatBecameOfACancelledJob();
    void makesASentenceOfLibcupsWords_data();
    void makesASentenceOfLibcupsWords();
};

// Rows write out just the fields that matter to their case; a field left out takes the struct's
// default. Designated initializers must follow the order in which the struct declares its fields,
// so a new field in a row has to be put in its declared place. The expected words are the given
// ones made into a sentence, or empty where they would mislead.
void CupsFailureClassificationTest::tellsTheReasonAndKeepsTheWordsThatBelong_data() {
    QTest::addColumn<CupsStepReport>("report");
    QTest::addColumn<PrintFailureReason>("reason");
    QTest::addColumn<QString>("said");
    using R = PrintFailureReason;

    // While connecting, the step alone settles the reason, and the words are dropped even though
    // there are some.
    QTest::newRow("no connection") << CupsStepReport{.step = CupsStep::Connect,
                                                     .status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                                                     .said = "No such file or directory"}
                                   << R::Unreachable << QString();
    // A timeout here still means Unreachable, although the same flag gives NotAnswering in the
    // rows for later steps. The status is a success, so the result cannot come from an error code.
    QTest::newRow("no connection within the deadline")
        << CupsStepReport{.step = CupsStep::Connect,
                          .timedOut = true,
                          .status = IPP_STATUS_OK,
                          .said = "Connection timed out"}
        << R::Unreachable << QString();

    // The same status as in the first row, but past the connecting step, where a timeout means
    // that the server was reached and fell silent. The words are kept and gain a full stop.
    QTest::newRow("finding: silent server")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                          .said = "Timed out"}
        << R::NotAnswering << QStringLiteral("Timed out.");
    // This row and the next have the same step and status and differ in defaultNamed: with it
    // unset, not-found means that there is no default at all, while with it set, the named printer
    // is missing.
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
    // The timeout outranks the not-found status, which without it would give NoDefaultDestination
    // as above. The words are kept all the same.
    QTest::newRow("finding: silent while asked for its default")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .said = "No default destination"}
        << R::NotAnswering << QStringLiteral("No default destination.");
    // A status with no reason of its own falls back to FailedWhileSending, even at a step where no
    // document data has been sent yet.
    QTest::newRow("finding: the server refuses")
        << CupsStepReport{.step = CupsStep::FindDestination,
                          .status = IPP_STATUS_ERROR_FORBIDDEN,
                          .said = "Forbidden"}
        << R::FailedWhileSending << QStringLiteral("Forbidden.");

    QTest::newRow("details: the printer refuses jobs")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .status = IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                          .said = "Destination \"office\" is not accepting jobs."}
        << R::NotAcceptingJobs << QStringLiteral("Destination \"office\" is not accepting jobs.");
    // From this step on, not-found gives DestinationMissing without defaultNamed, because a
    // destination has already been settled on. That flag matters in the finding step.
    QTest::newRow("details: the printer has gone")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .status = IPP_STATUS_ERROR_NOT_FOUND,
                          .said = "Not Found"}
        << R::DestinationMissing << QStringLiteral("Not Found.");
    QTest::newRow("details: the server refuses")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .status = IPP_STATUS_ERROR_INTERNAL,
                          .said = "Internal Server Error"}
        << R::FailedWhileSending << QStringLiteral("Internal Server Error.");
    // The status would give NotAcceptingJobs, as two rows further up, if the timeout did not come
    // first.
    QTest::newRow("details: silent server")
        << CupsStepReport{.step = CupsStep::DescribeDestination,
                          .timedOut = true,
                          .status = IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                          .said = "Timed out"}
        << R::NotAnswering << QStringLiteral("Timed out.");

    // Giving up leaves the status and words of a success behind. Showing "successful-ok" as the
    // cause of a failure would be absurd, so the words are dropped and the reason comes from
    // givenUp.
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
    // The same status and words as in the given-up row, but with givenUp unset: the reason becomes
    // FailedWhileSending and the words stay, since they are what the server said to this very
    // request.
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

    // Whether the job already exists makes no difference to the reason; it matters later, when the
    // unfinished job is dealt with.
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

    // The server did answer, and with an error, so its refusal is reported in its own words.
    QTest::newRow("confirming: the server refuses the document")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_ERROR_REQUEST_ENTITY,
                          .answered = true,
                          .said = "Request Entity Too Large"}
        << R::FailedWhileSending << QStringLiteral("Request Entity Too Large.");
    // An error status is enough for FailedWhileSending even with answered unset; NotConfirmed is
    // kept for the case where no error was recorded.
    QTest::newRow("confirming: an error recorded, no answer")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_ERROR_INTERNAL,
                          .said = "Connection reset by peer"}
        << R::FailedWhileSending << QStringLiteral("Connection reset by peer.");
    // With neither an answer nor an error, the success status and its words are left over from an
    // earlier request. They say nothing about the document, so the outcome is NotConfirmed without
    // words.
    QTest::newRow("confirming: broken off, last words of the request before")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_OK,
                          .said = "successful-ok"}
        << R::NotConfirmed << QString();
    // IPP has several success codes, and this one is not equal to IPP_STATUS_OK. Treating
    // everything but IPP_STATUS_OK as an error would turn this row into FailedWhileSending.
    QTest::newRow("confirming: broken off with a conflict the request before")
        << CupsStepReport{.step = CupsStep::Confirm,
                          .status = IPP_STATUS_OK_CONFLICTING,
                          .said = "successful-ok-conflicting-attributes"}
        << R::NotConfirmed << QString();
    // The timeout is looked at before the success status, so this is NotAnswering and not
    // NotConfirmed, and the words are kept because they describe the timeout itself.
    QTest::newRow("confirming: silent server") << CupsStepReport{.step = CupsStep::Confirm,
                                                                 .timedOut = true,
                                                                 .status = IPP_STATUS_OK,
                                                                 .said = "Timed out"}
                                               << R::NotAnswering << QStringLiteral("Timed out.");
}

void CupsFailureClassificationTest::tellsTheReasonAndKeepsTheWordsThatBelong() {
    QFETCH(CupsStepReport, report);
    QFETCH(PrintFailureReason, reason);
    QFETCH(QString, said);

    // The reason is compared first. A failed QCOMPARE leaves the function, so a row with a wrong
    // reason does not report on its words.
    const CupsFailureWords words = ClassifyCupsFailure(report);
    QCOMPARE(words.reason, reason);
    QCOMPARE(words.said, said);
}

void CupsFailureClassificationTest::readsTheAnswerToCancelling_data() {
    QTest::addColumn<ipp_status_t>("status");
    QTest::addColumn<CancelAnswer>("answer");
    QTest::newRow("cancelled") << IPP_STATUS_OK << CancelAnswer::Cancelled;
    QTest::newRow("already completed, cancelled or aborted")
        << IPP_STATUS_ERROR_NOT_POSSIBLE << CancelAnswer::Finished;
    QTest::newRow("not known to the server") << IPP_STATUS_ERROR_NOT_FOUND << CancelAnswer::Unknown;
    // Unanswered covers more than silence: a refusal and a server error also land here, since none
    // of them tells what became of the job.
    QTest::newRow("no connection")
        << IPP_STATUS_ERROR_SERVICE_UNAVAILABLE << CancelAnswer::Unanswered;
    QTest::newRow("refused") << IPP_STATUS_ERROR_FORBIDDEN << CancelAnswer::Unanswered;
    QTest::newRow("server error") << IPP_STATUS_ERROR_INTERNAL << CancelAnswer::Unanswered;
}

void CupsFailureClassificationTest::readsTheAnswerToCancelling() {
    QFETCH(ipp_status_t, status);
    QFETCH(CancelAnswer, answer);
    QCOMPARE(ReadCancelAnswer(status), answer);
}

// All eight pairs of answer and documentWhole are listed. The flag changes the result for Finished
// and Unanswered only; a new CancelAnswer value needs two more rows.
void CupsFailureClassificationTest::tellsWhatBecameOfACancelledJob_data() {
    QTest::addColumn<CancelAnswer>("answer");
    QTest::addColumn<bool>("documentWhole");
    QTest::addColumn<UnfinishedJob>("job");
    QTest::newRow("cancelled, part sent")
        << CancelAnswer::Cancelled << false << UnfinishedJob::Cancelled;
    QTest::newRow("cancelled, all sent")
        << CancelAnswer::Cancelled << true << UnfinishedJob::Cancelled;
    // A job that finished with part of its document missing is Gone, whereas one that finished
    // with the whole document may have reached the paper, hence MayPrint in the next row.
    QTest::newRow("finished, part sent") << CancelAnswer::Finished << false << UnfinishedJob::Gone;
    QTest::newRow("finished, all sent")
        << CancelAnswer::Finished << true << UnfinishedJob::MayPrint;
    QTest::newRow("unknown, part sent") << CancelAnswer::Unknown << false << UnfinishedJob::Gone;
    QTest::newRow("unknown, all sent") << CancelAnswer::Unknown << true << UnfinishedJob::Gone;
    // Without an answer the job must be assumed to be still there: lacking part of its document it
    // waits, and with all of it the server can go on to print it.
    QTest::newRow("unanswered, part sent")
        << CancelAnswer::Unanswered << false << UnfinishedJob::WaitsIncomplete;
    QTest::newRow("unanswered, all sent")
        << CancelAnswer::Unanswered << true << UnfinishedJob::MayPrint;
}

void CupsFailureClassificationTest::tellsWhatBecameOfACancelledJob() {
    QFETCH(CancelAnswer, answer);
    QFETCH(bool, documentWhole);
    QFETCH(UnfinishedJob, job);
    QCOMPARE(JobAfterCancelling(answer, documentWhole), job);
}

void CupsFailureClassificationTest::makesASentenceOfLibcupsWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("words") << QStringLiteral("Forbidden") << QStringLiteral("Forbidden.");
    QTest::newRow("already a sentence")
        << QStringLiteral("No default destination.") << QStringLiteral("No default destination.");
    // Blanks and line ends are trimmed before the full stop is added; the other order would give
    // "Broken pipe \n." with the stop on its own.
    QTest::newRow("blanks around")
        << QStringLiteral("  Broken pipe \n") << QStringLiteral("Broken pipe.");
    // Nothing in means nothing out, not a lone full stop. QString's comparison treats null and
    // empty as equal, so these rows accept either.
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void CupsFailureClassificationTest::makesASentenceOfLibcupsWords() {
    QFETCH(QString, text);
    QFETCH(QString, sentence);
    QCOMPARE(AsSentence(text), sentence);
}

QTEST_APPLESS_MAIN(CupsFailureClassificationTest)
#include "CupsFailureClassificationTest.moc"
