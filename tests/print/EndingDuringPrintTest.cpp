// The real program, as built, ended while a print is under way: by a signal, or by losing its
// display (its connection to the X server killed). The print server has made the job and holds
// it for the rest of its document, which never comes; the program cancels that job before it
// ends, so that nothing waits in the queue, as the server's own log records.
#include <signal.h>

#include <QProcess>
#include <QTest>

#include <cups/cups.h>

#include "tests/print/PrivateCups.h"
#include "tests/print/StallingRelay.h"

using namespace zentrova::testing;

namespace {

QString XdoTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(60000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

}  // namespace

// 0 stands for the display lost.
constexpr int kDisplayLost = 0;

class EndingDuringPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void endingCancelsThePrintsJob_data();
    void endingCancelsThePrintsJob();
};

void EndingDuringPrintTest::endingCancelsThePrintsJob_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("SIGTERM") << int(SIGTERM) << 128 + SIGTERM;
    QTest::newRow("SIGINT") << int(SIGINT) << 128 + SIGINT;
    QTest::newRow("SIGHUP") << int(SIGHUP) << 128 + SIGHUP;
    QTest::newRow("the display lost") << kDisplayLost << 1;  // Qt's own exit
}

void EndingDuringPrintTest::endingCancelsThePrintsJob() {
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    // The disclaimer stands late in the form: the job is made and most of the document sent.
    StallingRelay relay(MainServer().socket, "Purchaser understands");
    QVERIFY(relay.Listening());
    const int before = NewestJobId(MainServer());

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("CUPS_SERVER"), relay.Address());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ZENTROVA_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    const QString window = XdoTool({"search", "--sync", "--onlyvisible", "--name", "^Order Form$"})
                               .section('\n', 0, 0);
    QVERIFY(!window.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(XdoTool({"getwindowfocus"}), window, 30000);
    XdoTool({"key", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(relay.Stalled(), 30000);
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].state, int(IPP_JSTATE_HELD));  // waiting for the rest of its document

    if (signal == kDisplayLost) {
        QProcess xkill;
        xkill.start(QStringLiteral("xkill"), {QStringLiteral("-id"), window});
        QVERIFY(xkill.waitForFinished(30000));
    } else {
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    }
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);

    QCOMPARE(FindJob(MainServer(), jobs[0].id).state, int(IPP_JSTATE_CANCELED));
    QCOMPARE(ServerLogLines(MainServer(), QStringLiteral("error_log"),
                            QStringLiteral("[Job %1] Canceled by").arg(jobs[0].id))
                 .size(),
             qsizetype(1));
    QVERIFY(!HasKeptDocument(MainServer(), jobs[0].id));
}

QTEST_GUILESS_MAIN(EndingDuringPrintTest)
#include "EndingDuringPrintTest.moc"
