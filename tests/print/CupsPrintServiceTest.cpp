// The CUPS print service against the private print servers of the test fixture.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <cups/cups.h>

#include "core/OrderFormDocument.h"
#include "print/PrintFailureText.h"
#include "print/cups/CupsPrintService.h"
#include "print/cups/PrintDeadlines.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/StallingRelay.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"

using zentrova::print::CupsPrintService;
using zentrova::print::PrintFailure;
using zentrova::print::PrintFailureReason;
using namespace zentrova::testing;
namespace deadlines = zentrova::print::print_deadlines;

Q_DECLARE_METATYPE(StallingRelay::Later)
Q_DECLARE_METATYPE(PrintFailureReason)

namespace {

const QString kTitle = QStringLiteral("Zentrova! Order Form");

std::vector<std::string> VisaOrderLines() {
    return VisaOrderForm(FreeEdition());
}

// Sends the lines as the Print command does: text, then the end of its line.
void SendLines(CupsPrintService& service, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!line.empty()) service.PrintText(line);
        service.EndLine();
    }
}

// The failure box's text for the failure that ending the document gives, or empty when it
// printed; reason receives the print service's reason.
QString EndDocumentFailure(CupsPrintService& service, PrintFailureReason* reason = nullptr) {
    try {
        service.EndDocument();
    } catch (const PrintFailure& failure) {
        if (reason) *reason = failure.Reason();
        return zentrova::print::PrintFailureText(failure.Facts());
    }
    return {};
}

// Prints one line on the main server; the document of the one job it gave, or a note of what
// went wrong instead.
QByteArray PrintedAlone(CupsPrintService& service, const std::string& line) {
    const int before = NewestJobId(MainServer());
    SendLines(service, {line});
    const QString failure = EndDocumentFailure(service);
    if (!failure.isEmpty()) return "failed: " + failure.toUtf8();
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    if (jobs.size() != 1) return "jobs: " + QByteArray::number(qsizetype(jobs.size()));
    return KeptDocument(MainServer(), jobs[0].id);
}

// The Visa order sent and its document ended: the failure box's text, the reason, and how long
// the end of document took.
struct TimedEnd {
    QString failure;
    PrintFailureReason reason{};
    qint64 took = 0;
};

TimedEnd SendVisaOrderTimed(CupsPrintService& service) {
    SendLines(service, VisaOrderLines());
    QElapsedTimer clock;
    clock.start();
    TimedEnd end;
    end.failure = EndDocumentFailure(service, &end.reason);
    end.took = clock.elapsed();
    return end;
}

qint64 Milliseconds(std::chrono::milliseconds duration) {
    return duration.count();
}

// The deadlines as README.md's table gives them, written out here, so that a deadline changed in
// the code and not in the README fails.
constexpr qint64 kConnectMs = 3000;          // connecting
constexpr qint64 kFindDestinationMs = 7000;  // finding the default printer and its attributes
constexpr qint64 kCreateJobMs = 3000;        // creating the job
constexpr qint64 kSendMs = 3000;             // sending the document
constexpr qint64 kConfirmMs = 4000;          // the server confirming the document
constexpr qint64 kCancelMs = 3000;           // cancelling a job that could not be completed
constexpr qint64 kWholePrintMs = 29000;      // "nothing takes longer than 29 s in all"
// What a loaded machine may add to a deadline before the failure is told.
constexpr qint64 kLateByAtMostMs = 2000;

// Why a printer takes no job.
enum class NoJob { RejectingQueue, NoDefault, LpdestMissing, PrinterMissing, NoServer };

int PageCount(const QString& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(60 * 1000)) return -1;
    for (const QByteArray& line : pdfinfo.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

}  // namespace

Q_DECLARE_METATYPE(NoJob)

class CupsPrintServiceTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void sendsTheDocumentAsOneJob_data();
    void sendsTheDocumentAsOneJob();
    void troubleIsToldAndNothingIsQueued_data();
    void troubleIsToldAndNothingIsQueued();
    void queueAcceptingAgainPrints();
    void pausedPrinterStillTakesTheJob();
    void failureWhileSendingCancelsTheJob();
    void linesBeforeAFailureNeverPrint();
    void silentServerIsToldWithinItsDeadline();
    void serverStallingPartwayLeavesNothingHalfMade_data();
    void serverStallingPartwayLeavesNothingHalfMade();
    void lostAnswerIsToldAsTheServerLastSaid_data();
    void lostAnswerIsToldAsTheServerLastSaid();
    void silentServerIsToldAtTheDeadlineOfItsStep_data();
    void silentServerIsToldAtTheDeadlineOfItsStep();
    void deadlinesAreTheOnesTheReadmeTells();
    void pdfQueuePrintsTheFormOnOnePage();
};

void CupsPrintServiceTest::init() {
    UseServer(MainServer().socket);
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void CupsPrintServiceTest::cleanup() {
    init();
}

void CupsPrintServiceTest::sendsTheDocumentAsOneJob_data() {
    // Each step is "T:" and a text to print on the current line, or "E" to end the line.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("document");

    QTest::newRow("texts on one line join")
        << QStringList{"T:ab", "T:cd", "E"} << QByteArray("abcd\n");
    QTest::newRow("ending an empty line gives an empty line")
        << QStringList{"E", "T:x", "E", "E", "T:y", "E"} << QByteArray("\nx\n\ny\n");
    QTest::newRow("blanks kept as they are")
        << QStringList{"T:   a  ", "E"} << QByteArray("   a  \n");
    QTest::newRow("text in UTF-8") << QStringList{QStringLiteral("T:Zoë Müller €5"), "E"}
                                   << QByteArray(
                                          "Zo\xc3\xab M\xc3\xbcller \xe2\x82\xac"
                                          "5\n");
}

void CupsPrintServiceTest::sendsTheDocumentAsOneJob() {
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, document);
    const int before = NewestJobId(MainServer());

    CupsPrintService service;
    for (const QString& step : steps) {
        if (step == QLatin1String("E")) {
            service.EndLine();
        } else {
            service.PrintText(step.mid(2).toStdString());
        }
    }
    service.EndDocument();

    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].id, service.LastJobId());
    QCOMPARE(jobs[0].dest, MainServer().rawQueue);
    QCOMPARE(jobs[0].title, kTitle);
    QCOMPARE(jobs[0].format, QStringLiteral("text/plain"));
    QCOMPARE(KeptDocument(MainServer(), jobs[0].id), document);
    QCOMPARE(WaitUntilFinished(MainServer(), jobs[0].id).state, int(IPP_JSTATE_COMPLETED));
}

void CupsPrintServiceTest::queueAcceptingAgainPrints() {
    CupsPrintService service;
    {
        RejectingQueue rejecting(QStringLiteral("Maintenance"));
        SendLines(service, {"refused"});
        QVERIFY(!EndDocumentFailure(service).isEmpty());
    }
    const int before = NewestJobId(MainServer());
    SendLines(service, VisaOrderLines());
    QCOMPARE(EndDocumentFailure(service), QString());
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(KeptDocument(MainServer(), jobs[0].id), DocumentBytes(VisaOrderLines()));
}

void CupsPrintServiceTest::pausedPrinterStillTakesTheJob() {
    QVERIFY(RunCupsTool(MainServer(), QStringLiteral("cupsdisable"), {MainServer().rawQueue}));
    CupsPrintService service;
    SendLines(service, {"held while paused"});
    const QString failure = EndDocumentFailure(service);
    const JobRecord waiting = FindJob(MainServer(), service.LastJobId());
    QVERIFY(RunCupsTool(MainServer(), QStringLiteral("cupsenable"), {MainServer().rawQueue}));

    QCOMPARE(failure, QString());
    QVERIFY(service.LastJobId() != 0);
    QCOMPARE(waiting.state, int(IPP_JSTATE_PENDING));
    QCOMPARE(WaitUntilFinished(MainServer(), service.LastJobId()).state, int(IPP_JSTATE_COMPLETED));
    QCOMPARE(KeptDocument(MainServer(), service.LastJobId()), QByteArray("held while paused\n"));
}

// Where the printer cannot take the job: what the box says, the print service's reason, and
// that the server keeps no job of it.
void CupsPrintServiceTest::troubleIsToldAndNothingIsQueued_data() {
    QTest::addColumn<NoJob>("trouble");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<PrintFailureReason>("reason");
    QTest::newRow("a queue not accepting jobs names itself")
        << NoJob::RejectingQueue
        << QStringLiteral(
               "Destination \"zentrova-raw\" is not accepting jobs. Reason given: "
               "Paper jam in tray 2. Nothing was printed. Let the printer "
               "\"zentrova-raw\" accept jobs again, or choose another default "
               "printer, then press Print again.")
        << PrintFailureReason::NotAcceptingJobs;
    QTest::newRow("no default destination")
        << NoJob::NoDefault
        << QStringLiteral(
               "The default printer cannot be found: No default destination. Nothing "
               "was printed. Choose a default printer in the printer settings of "
               "this computer, then press Print again.")
        << PrintFailureReason::NoDefaultDestination;
    for (const auto& [trouble, variable] :
         {std::pair{NoJob::LpdestMissing, "LPDEST"}, std::pair{NoJob::PrinterMissing, "PRINTER"}}) {
        QTest::addRow("%s names a missing queue", variable)
            << trouble
            << QStringLiteral(
                   "The default printer cannot be found: %1 environment variable names "
                   "default destination that does not exist. Nothing was printed. "
                   "Choose a default printer in the printer settings of this "
                   "computer, then press Print again.")
                   .arg(QLatin1String(variable))
            << PrintFailureReason::DestinationMissing;
    }
    QTest::newRow("no server behind the socket")
        << NoJob::NoServer
        << QStringLiteral(
               "The print service cannot be reached (CUPS at %1), so nothing was "
               "printed. Check that the printing system of this computer is running, "
               "then press Print again.")
               .arg(NoServerSocket())
        << PrintFailureReason::Unreachable;
}

void CupsPrintServiceTest::troubleIsToldAndNothingIsQueued() {
    QFETCH(NoJob, trouble);
    QFETCH(QString, failure);
    QFETCH(PrintFailureReason, reason);
    const PrivateCups* server = &MainServer();
    std::optional<RejectingQueue> rejecting;
    switch (trouble) {
        case NoJob::RejectingQueue:
            rejecting.emplace(QStringLiteral("Paper jam in tray 2"));
            break;
        case NoJob::NoDefault:
            server = &SmallServer();
            UseServer(SmallServer().socket);
            break;
        case NoJob::LpdestMissing:
            qputenv("LPDEST", "zentrova-missing");
            break;
        case NoJob::PrinterMissing:
            qputenv("PRINTER", "zentrova-missing");
            break;
        case NoJob::NoServer:
            QVERIFY(!QFile::exists(NoServerSocket()));
            server = nullptr;
            UseServer(NoServerSocket());
            break;
    }
    const int before = server ? NewestJobId(*server) : 0;
    CupsPrintService service;
    SendLines(service, VisaOrderLines());
    PrintFailureReason given{};
    QCOMPARE(EndDocumentFailure(service, &given), failure);
    QCOMPARE(given, reason);
    QCOMPARE(service.LastJobId(), 0);
    if (server) {
        QVERIFY(JobsAfter(*server, before).empty());
    }
}

void CupsPrintServiceTest::failureWhileSendingCancelsTheJob() {
    // The small server takes requests of up to 2048 bytes: the job is created, its document
    // is refused.
    UseServer(SmallServer().socket);
    qputenv("LPDEST", SmallServer().rawQueue.toUtf8());
    const int before = NewestJobId(SmallServer());
    CupsPrintService service;
    SendLines(service, std::vector<std::string>(60, std::string(70, 'x')));
    PrintFailureReason reason{};
    // The answer of a server whose spool is full (HTTP 413), in words the buyer can act on.
    QCOMPARE(EndDocumentFailure(service, &reason),
             QStringLiteral("The print service (CUPS at %1) has no room for the order form for "
                            "the printer \"zentrova-small\": its spool may be full. It answered: "
                            "Request Entity Too Large. The print job was cancelled, so nothing "
                            "was printed. Ask whoever looks after the print service to make "
                            "room, or choose another default printer, then press Print again.")
                 .arg(SmallServer().socket));
    QCOMPARE(reason, PrintFailureReason::NoRoom);
    const std::vector<JobRecord> jobs = JobsAfter(SmallServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].state, int(IPP_JSTATE_CANCELED));
    QVERIFY(!HasKeptDocument(SmallServer(), jobs[0].id));

    SendLines(service, {"short enough"});
    QCOMPARE(EndDocumentFailure(service), QString());
    QCOMPARE(KeptDocument(SmallServer(), service.LastJobId()), QByteArray("short enough\n"));
}

void CupsPrintServiceTest::linesBeforeAFailureNeverPrint() {
    CupsPrintService service;
    UseServer(NoServerSocket());
    SendLines(service, {"first document"});
    QVERIFY(!EndDocumentFailure(service).isEmpty());

    UseServer(MainServer().socket);
    QCOMPARE(PrintedAlone(service, "second document"), QByteArray("second document\n"));
}

void CupsPrintServiceTest::silentServerIsToldWithinItsDeadline() {
    StallingRelay silent;  // accepts, reads, never answers
    QVERIFY(silent.Listening());
    UseServer(silent.Address());
    CupsPrintService service;
    const auto [failure, reason, took] = SendVisaOrderTimed(service);

    QCOMPARE(reason, PrintFailureReason::NotAnswering);
    QCOMPARE(failure, QStringLiteral("The print service (CUPS at %1) does not answer, so nothing "
                                     "was printed. Check that the printing system of this "
                                     "computer is running, then press Print again.")
                          .arg(silent.Address()));
    // It was the step of finding the printer that ran out, not a timeout of libcups's own.
    QVERIFY2(took >= kFindDestinationMs - 100, qPrintable(QString::number(took)));
    QVERIFY2(took < kFindDestinationMs + kLateByAtMostMs, qPrintable(QString::number(took)));

    // The next print works once a server answers.
    UseServer(MainServer().socket);
    QCOMPARE(PrintedAlone(service, "answered"), QByteArray("answered\n"));
}

void CupsPrintServiceTest::serverStallingPartwayLeavesNothingHalfMade_data() {
    QTest::addColumn<StallingRelay::Later>("later");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("stateAfterTheFailure");
    QTest::addColumn<qint64>("toldAfter");  // the deadlines that ran out
    QTest::newRow("the cancel gets through")
        << StallingRelay::Later::Pass
        << QStringLiteral(
               "The print job was cancelled, so nothing was printed. Check that the "
               "printing system of this computer is running, then press Print again.")
        << int(IPP_JSTATE_CANCELED) << kConfirmMs;
    // The job, held by the server for its document, is told as possibly queued, and the next
    // print that reaches the server cancels it.
    QTest::newRow("the cancel stalls too")
        << StallingRelay::Later::Stall
        << QStringLiteral(
               "The print service could not be told to cancel the print job, so the order form may "
               "still be queued and print later. Look at "
               "the printer's queue before pressing Print again.")
        << int(IPP_JSTATE_HELD) << kConfirmMs + kCancelMs;
}

void CupsPrintServiceTest::serverStallingPartwayLeavesNothingHalfMade() {
    QFETCH(StallingRelay::Later, later);
    QFETCH(QString, outcome);
    QFETCH(int, stateAfterTheFailure);
    QFETCH(qint64, toldAfter);
    // The disclaimer stands late in the form: the server has created the job and has most of
    // the document when the talk stalls.
    StallingRelay relay(MainServer().socket, "Purchaser understands", later);
    QVERIFY(relay.Listening());
    UseServer(relay.Address());
    const int before = NewestJobId(MainServer());
    CupsPrintService service;
    const auto [failure, reason, took] = SendVisaOrderTimed(service);

    QVERIFY(relay.Stalled());
    QCOMPARE(reason, PrintFailureReason::NotAnswering);
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(failure, QStringLiteral("The print service (CUPS at %1) stopped answering while the "
                                     "order form was sent to the printer \"zentrova-raw\". %2")
                          .arg(relay.Address(), outcome));
    // The relay read the rest of the document and dropped it: the talk waited for the server's
    // answer to it, and then, where the cancel stalled too, for that.
    QVERIFY2(took >= toldAfter - 100, qPrintable(QString::number(took)));
    QVERIFY2(took < toldAfter + kLateByAtMostMs, qPrintable(QString::number(took)));
    QVERIFY(took < kWholePrintMs);
    QCOMPARE(FindJob(MainServer(), jobs[0].id).state, stateAfterTheFailure);

    relay.Release();
    SendLines(service, VisaOrderLines());
    QCOMPARE(EndDocumentFailure(service), QString());
    QCOMPARE(KeptDocument(MainServer(), service.LastJobId()), DocumentBytes(VisaOrderLines()));
    // Nothing of the stalled print waits on the server or printed.
    QCOMPARE(FindJob(MainServer(), jobs[0].id).state, int(IPP_JSTATE_CANCELED));
    QVERIFY(!HasKeptDocument(MainServer(), jobs[0].id));
}

// The whole document reaches the server and its answer is lost on the way back: the box tells
// what the server said of the job when asked afterwards, as its own log records it.
enum class AfterLostAnswer { Printed, HeldInPausedQueue, NothingMoreHeard };
Q_DECLARE_METATYPE(AfterLostAnswer)

void CupsPrintServiceTest::lostAnswerIsToldAsTheServerLastSaid_data() {
    QTest::addColumn<AfterLostAnswer>("after");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("cancelledByTheProgram");
    QTest::newRow("the form printed")
        << AfterLostAnswer::Printed
        << QStringLiteral(
               "The print service says that the order form has printed. Take it from "
               "the printer; there is no need to print it again.")
        << false;
    QTest::newRow("the form waited in a paused queue")
        << AfterLostAnswer::HeldInPausedQueue
        << QStringLiteral(
               "The print job was cancelled, so nothing was printed. Check that the printing "
               "system of this computer is running, then press Print again.")
        << true;
    // Only here is nothing known; the next print that reaches the server finds the form
    // printed and cancels nothing.
    QTest::newRow("nothing more heard")
        << AfterLostAnswer::NothingMoreHeard
        << QStringLiteral(
               "The print service could not be told to cancel the print job, so the order form "
               "may still be queued and print later. Look at the printer's queue before pressing "
               "Print again.")
        << false;
}

void CupsPrintServiceTest::lostAnswerIsToldAsTheServerLastSaid() {
    QFETCH(AfterLostAnswer, after);
    QFETCH(QString, outcome);
    QFETCH(bool, cancelledByTheProgram);
    // The end of the request body: the whole document has passed when the answers stop.
    StallingRelay relay(MainServer().socket, QByteArray("\n\r\n0\r\n\r\n"),
                        after == AfterLostAnswer::NothingMoreHeard ? StallingRelay::Later::Stall
                                                                   : StallingRelay::Later::Pass,
                        StallingRelay::AtMarker::DropAnswers);
    QVERIFY(relay.Listening());
    UseServer(relay.Address());
    const int before = NewestJobId(MainServer());
    const qsizetype cancelsBefore =
        ServerLogLines(MainServer(), QStringLiteral("access_log"), QStringLiteral("Cancel-Job"))
            .size();
    const bool paused = after == AfterLostAnswer::HeldInPausedQueue;
    if (paused) {
        QVERIFY(RunCupsTool(MainServer(), QStringLiteral("cupsdisable"), {MainServer().rawQueue}));
    } else {
        // The server has printed the form before the program asks after it.
        relay.OnMarker([before] {
            const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
            if (!jobs.empty()) WaitUntilFinished(MainServer(), jobs[0].id);
        });
    }
    CupsPrintService service;
    const QString failure = SendVisaOrderTimed(service).failure;
    if (paused) {
        QVERIFY(RunCupsTool(MainServer(), QStringLiteral("cupsenable"), {MainServer().rawQueue}));
    }

    QVERIFY(relay.Stalled());
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(failure, QStringLiteral("The print service (CUPS at %1) stopped answering while the "
                                     "order form was sent to the printer \"zentrova-raw\". %2")
                          .arg(relay.Address(), outcome));
    const int id = jobs[0].id;
    const QString job = QStringLiteral("[Job %1] ").arg(id);
    QCOMPARE(ServerLogLines(MainServer(), QStringLiteral("error_log"), job + "Canceled by").size(),
             qsizetype(cancelledByTheProgram ? 1 : 0));
    QCOMPARE(
        ServerLogLines(MainServer(), QStringLiteral("error_log"), job + "Job completed").size(),
        qsizetype(cancelledByTheProgram ? 0 : 1));

    // The next print settles what is left and cancels nothing that printed.
    relay.Release();
    SendLines(service, {"after the lost answer"});
    QCOMPARE(EndDocumentFailure(service), QString());
    QCOMPARE(WaitUntilFinished(MainServer(), service.LastJobId()).state, int(IPP_JSTATE_COMPLETED));
    QCOMPARE(
        ServerLogLines(MainServer(), QStringLiteral("access_log"), QStringLiteral("Cancel-Job"))
            .size(),
        cancelsBefore + (cancelledByTheProgram ? 1 : 0));
    QCOMPARE(FindJob(MainServer(), id).state,
             int(cancelledByTheProgram ? IPP_JSTATE_CANCELED : IPP_JSTATE_COMPLETED));
}

// A server that falls silent at one step is told when that step's deadline runs out.
void CupsPrintServiceTest::silentServerIsToldAtTheDeadlineOfItsStep_data() {
    QTest::addColumn<QByteArray>("marker");  // where the relay stalls
    QTest::addColumn<qint64>("deadline");
    QTest::addColumn<bool>("jobMade");  // and then cancelled on a new connection, which passes
    // The job's title is in the request that creates it.
    QTest::newRow("creating the job")
        << QByteArray(CupsPrintService::kJobTitle) << kCreateJobMs << false;
    // The whole document has passed; the relay stalls at the end of the request body (the last
    // line feed, the end of the chunk and the empty last chunk), which the server never answers.
    QTest::newRow("confirming the whole document")
        << QByteArray("\n\r\n0\r\n\r\n") << kConfirmMs << true;
}

void CupsPrintServiceTest::silentServerIsToldAtTheDeadlineOfItsStep() {
    QFETCH(QByteArray, marker);
    QFETCH(qint64, deadline);
    QFETCH(bool, jobMade);
    StallingRelay relay(MainServer().socket, marker);
    QVERIFY(relay.Listening());
    UseServer(relay.Address());
    const int before = NewestJobId(MainServer());
    CupsPrintService service;
    const auto [failure, reason, took] = SendVisaOrderTimed(service);

    QVERIFY(relay.Stalled());
    QCOMPARE(reason, PrintFailureReason::NotAnswering);
    QVERIFY(!failure.isEmpty());
    QVERIFY2(took >= deadline - 100, qPrintable(QString::number(took)));
    QVERIFY2(took < deadline + kLateByAtMostMs, qPrintable(QString::number(took)));
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(jobMade ? 1 : 0));
    if (jobMade) {
        QCOMPARE(FindJob(MainServer(), jobs[0].id).state, int(IPP_JSTATE_CANCELED));
    }
}

// Each step's deadline in the code is the one the README's table gives the buyer.
void CupsPrintServiceTest::deadlinesAreTheOnesTheReadmeTells() {
    QCOMPARE(Milliseconds(deadlines::kConnect), kConnectMs);
    QCOMPARE(Milliseconds(deadlines::kFindDestination), kFindDestinationMs);
    QCOMPARE(Milliseconds(deadlines::kCreateJob), kCreateJobMs);
    QCOMPARE(Milliseconds(deadlines::kSend), kSendMs);
    QCOMPARE(Milliseconds(deadlines::kConfirm), kConfirmMs);
    QCOMPARE(Milliseconds(deadlines::kCancel), kCancelMs);
    QCOMPARE(Milliseconds(deadlines::kWholePrint), kWholePrintMs);
}

void CupsPrintServiceTest::pdfQueuePrintsTheFormOnOnePage() {
    // The default lookup honours LPDEST: the same form through the Generic PDF driver.
    qputenv("LPDEST", MainPdfQueue().toUtf8());
    QFile::remove(MainPdfOutput());
    const std::vector<std::string> lines = VisaOrderLines();
    QCOMPARE(lines.size(), size_t(55));

    CupsPrintService service;
    SendLines(service, lines);
    QCOMPARE(EndDocumentFailure(service), QString());
    const JobRecord job = WaitUntilFinished(MainServer(), service.LastJobId());
    QCOMPARE(job.dest, MainPdfQueue());
    QCOMPARE(job.state, int(IPP_JSTATE_COMPLETED));
    QCOMPARE(KeptDocument(MainServer(), job.id), DocumentBytes(lines));
    QFile pdf(MainPdfOutput());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    QCOMPARE(PageCount(MainPdfOutput()), 1);
}

QTEST_GUILESS_MAIN(CupsPrintServiceTest)
#include "CupsPrintServiceTest.moc"
