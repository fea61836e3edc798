// The card number must not end up in a core file: the program forbids core dumps first thing.
#include <sys/prctl.h>
#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include "platform/CoreDumps.h"
#include "tests/support/SkipPolicy.h"

namespace {

// Lets this process, and the programs it starts, write core files as far as the system allows,
// so that a limit of 0 afterwards is the program's own doing.
// A system that allows none at all (a hard limit of 0, as some containers set) is overruled
// where the test may raise limits, as root in CI.
void AllowCoreFiles() {
    rlimit limit{};
    getrlimit(RLIMIT_CORE, &limit);
    if (limit.rlim_max == 0) {
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_CORE, &unlimited) == 0) {
            return;
        }
    }
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_CORE, &limit);
}

// The "Max core file size" line of /proc/PID/limits, blanks squeezed.
QByteArray CoreLimitLine(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (line.startsWith("Max core file size")) {
            return line.simplified();
        }
    }
    return {};
}

}  // namespace

class CoreDumpsTest : public QObject {
    Q_OBJECT
  private slots:
    void runningProgramHasNoCoreFileLimit();
    void startUpRoutineMakesTheProcessUndumpable();
};

void CoreDumpsTest::runningProgramHasNoCoreFileLimit() {
    AllowCoreFiles();
    rlimit allowed{};
    getrlimit(RLIMIT_CORE, &allowed);
    if (allowed.rlim_max == 0) {
        ZENTROVA_QSKIP("the system allows no core files at all to start with");
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZENTROVA_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // The limit is set at the start of main; the program then waits for the buyer.
    const QByteArray none = "Max core file size 0 0 bytes";
    QDeadlineTimer deadline(10000);
    QByteArray line = CoreLimitLine(program.processId());
    while (line != none && !deadline.hasExpired() && program.state() == QProcess::Running) {
        QThread::msleep(20);
        line = CoreLimitLine(program.processId());
    }
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
    QCOMPARE(line, none);
}

void CoreDumpsTest::startUpRoutineMakesTheProcessUndumpable() {
    AllowCoreFiles();
    QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);

    QVERIFY(zentrova::platform::ForbidCoreDumps());

    QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
    QCOMPARE(limit.rlim_cur, rlim_t(0));
    QCOMPARE(limit.rlim_max, rlim_t(0));
}

QTEST_GUILESS_MAIN(CoreDumpsTest)
#include "CoreDumpsTest.moc"
