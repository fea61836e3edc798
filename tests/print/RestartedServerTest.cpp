// A print server killed after the job was made and before its document came, and started again
// without the jobs it had: it hands out the same job numbers again. The job the failed print
// left behind is looked up by its identity, never by its number alone, so the program cancels
// no job it did not make; the server's own logs are the witness.
#include <QProcess>
#include <QTest>
#include <atomic>
#include <string>
#include <vector>

#include <cups/cups.h>

#include "print/PrintFailureText.h"
#include "print/cups/CupsPrintService.h"
#include "print/service/PrintFailure.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/StallingRelay.h"

using zentrova::print::CupsPrintService;
using zentrova::print::PrintFailure;
using namespace zentrova::testing;

namespace {

const PrivateCups& RestartedServer() {
    static const PrivateCups server{QStringLiteral(ZENTROVA_TEST_RESTART_SOCKET_DIR "/cups.sock"),
                                    QStringLiteral(ZENTROVA_TEST_RESTART_STATE),
                                    QStringLiteral("zentrova-restart")};
    return server;
}

bool PrintServer(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(ZENTROVA_TEST_PRINT_SERVER), arguments);
    return tool.waitForFinished(120 * 1000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// A fresh server: no jobs, so its first job is number 1 again.
bool StartFresh() {
    const QString queue = RestartedServer().rawQueue;
    return PrintServer({QStringLiteral("start"), QStringLiteral("--state"), RestartedServer().state,
                        QStringLiteral("--socket-dir"),
                        QStringLiteral(ZENTROVA_TEST_RESTART_SOCKET_DIR), QStringLiteral("--raw"),
                        queue, QStringLiteral("--default"), queue});
}

bool Stop() {
    return PrintServer(
        {QStringLiteral("stop"), QStringLiteral("--state"), RestartedServer().state});
}

QString EndDocumentFailure(CupsPrintService& service, const std::string& line) {
    service.PrintText(line);
    service.EndLine();
    try {
        service.EndDocument();
    } catch (const PrintFailure& failure) {
        return zentrova::print::PrintFailureText(failure.Facts());
    }
    return {};
}

}  // namespace

// Who holds the number of the job left behind once the server is back.
enum class NumberTakenBy { TheNextPrint, AnotherClient };
Q_DECLARE_METATYPE(NumberTakenBy)

class RestartedServerTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void jobOfAReusedNumberIsNeverCancelled_data();
    void jobOfAReusedNumberIsNeverCancelled();
};

void RestartedServerTest::init() {
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    QVERIFY(StartFresh());
}

void RestartedServerTest::cleanup() {
    Stop();
}

void RestartedServerTest::jobOfAReusedNumberIsNeverCancelled_data() {
    QTest::addColumn<NumberTakenBy>("takenBy");
    QTest::addColumn<int>("nextPrintsJob");
    QTest::newRow("by the next print") << NumberTakenBy::TheNextPrint << 1;
    QTest::newRow("by another client's job") << NumberTakenBy::AnotherClient << 2;
}

void RestartedServerTest::jobOfAReusedNumberIsNeverCancelled() {
    QFETCH(NumberTakenBy, takenBy);
    QFETCH(int, nextPrintsJob);
    // The server goes when the document begins, and comes back without its jobs, its queue
    // paused so that the next job waits there; meanwhile nothing answers the program.
    StallingRelay relay(RestartedServer().socket, "first order form", StallingRelay::Later::Stall);
    QVERIFY(relay.Listening());
    QString restarted = QStringLiteral("never");
    std::atomic<bool> hookDone{false};
    relay.OnMarker([&] {
        restarted = !Stop()         ? QStringLiteral("not stopped")
                    : !StartFresh() ? QStringLiteral("not started")
                    : !RunCupsTool(RestartedServer(), QStringLiteral("cupsdisable"),
                                   {RestartedServer().rawQueue})
                        ? QStringLiteral("not paused")
                        : QString();
        hookDone = true;
    });
    UseServer(relay.Address());
    CupsPrintService service;
    QCOMPARE(EndDocumentFailure(service, "first order form"),
             QStringLiteral("The print service (CUPS at %1) stopped answering while the order "
                            "form was sent to the printer \"zentrova-restart\". The print "
                            "service could not be told to cancel the print job, so the order "
                            "form may still be queued and print later. Look at the printer's "
                            "queue before pressing Print again.")
                 .arg(relay.Address()));
    // The restart may take longer than the failed print took.
    QTRY_VERIFY_WITH_TIMEOUT(hookDone, 120 * 1000);
    QCOMPARE(restarted, QString());
    QVERIFY(AllJobs(RestartedServer()).empty());

    if (takenBy == NumberTakenBy::AnotherClient) {
        QVERIFY(RunCupsTool(RestartedServer(), QStringLiteral("lp"),
                            {QStringLiteral("-d"), RestartedServer().rawQueue,
                             QStringLiteral(ZENTROVA_TEST_RESTART_OTHER_DOCUMENT)}));
        QCOMPARE(NewestJobId(RestartedServer()), 1);
    }
    relay.Release();
    QCOMPARE(EndDocumentFailure(service, "second order form"), QString());
    QCOMPARE(service.LastJobId(), nextPrintsJob);

    // The server's own logs: no one asked it to cancel anything.
    QCOMPARE(ServerLogLines(RestartedServer(), QStringLiteral("access_log"),
                            QStringLiteral("Cancel-Job")),
             QStringList());
    QCOMPARE(ServerLogLines(RestartedServer(), QStringLiteral("error_log"),
                            QStringLiteral("Canceled by")),
             QStringList());
    // Every job waits in the paused queue; let go, each comes out.
    const std::vector<JobRecord> waiting = AllJobs(RestartedServer());
    QCOMPARE(waiting.size(), size_t(nextPrintsJob));
    for (const JobRecord& job : waiting) {
        QCOMPARE(job.state, int(IPP_JSTATE_PENDING));
    }
    QVERIFY(
        RunCupsTool(RestartedServer(), QStringLiteral("cupsenable"), {RestartedServer().rawQueue}));
    for (const JobRecord& job : waiting) {
        QCOMPARE(WaitUntilFinished(RestartedServer(), job.id).state, int(IPP_JSTATE_COMPLETED));
    }
    QCOMPARE(KeptDocument(RestartedServer(), nextPrintsJob), QByteArray("second order form\n"));
}

QTEST_GUILESS_MAIN(RestartedServerTest)
#include "RestartedServerTest.moc"
