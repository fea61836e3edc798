// The watchdog that bounds each step of a talk with the print server: a wait on a socket that
// stays silent past the step's deadline ends then, as a failure; a step that ended in time, or
// that the next step replaced, leaves its socket alone.
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <thread>

#include "print/cups/StepWatchdog.h"

using namespace std::chrono_literals;
using zentrova::print::StepWatchdog;

namespace {

// A connected pair of local sockets: the talk's end and the server's.
struct SocketPair {
    int talk = -1;
    int server = -1;
    SocketPair() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0) {
            talk = ends[0];
            server = ends[1];
            // A watchdog that fails to end the wait fails the test rather than hanging it.
            const timeval limit{5, 0};
            ::setsockopt(talk, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        }
    }
    ~SocketPair() {
        ::close(talk);
        ::close(server);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
};

// What a read on the talk's end gets: the server's byte, or 0 once the socket is shut down.
ssize_t ReadOne(int socket, char& byte) {
    return ::recv(socket, &byte, 1, 0);
}

}  // namespace

class StepWatchdogTest : public QObject {
    Q_OBJECT
  private slots:
    void silentStepEndsAtItsDeadline();
    void stepThatEndedInTimeLeavesTheSocketAlone();
    void nextStepTakesItsOwnDeadline();
};

void StepWatchdogTest::silentStepEndsAtItsDeadline() {
    SocketPair sockets;
    QVERIFY(sockets.talk >= 0);
    StepWatchdog watchdog;
    QElapsedTimer clock;
    clock.start();
    watchdog.Start(sockets.talk, 200ms);
    char byte = 0;
    QCOMPARE(ReadOne(sockets.talk, byte), ssize_t(0));  // the server never wrote
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(watchdog.Fired());
}

void StepWatchdogTest::stepThatEndedInTimeLeavesTheSocketAlone() {
    SocketPair sockets;
    QVERIFY(sockets.talk >= 0);
    StepWatchdog watchdog;
    watchdog.Start(sockets.talk, 50ms);
    watchdog.Stop();
    std::this_thread::sleep_for(200ms);
    QCOMPARE(::send(sockets.server, "x", 1, 0), ssize_t(1));
    char byte = 0;
    QCOMPARE(ReadOne(sockets.talk, byte), ssize_t(1));
    QCOMPARE(byte, 'x');
    QVERIFY(!watchdog.Fired());
}

void StepWatchdogTest::nextStepTakesItsOwnDeadline() {
    SocketPair sockets;
    QVERIFY(sockets.talk >= 0);
    StepWatchdog watchdog;
    watchdog.Start(sockets.talk, 50ms);
    watchdog.Start(sockets.talk, 60s);
    std::this_thread::sleep_for(200ms);
    QCOMPARE(::send(sockets.server, "y", 1, 0), ssize_t(1));
    char byte = 0;
    QCOMPARE(ReadOne(sockets.talk, byte), ssize_t(1));
    QCOMPARE(byte, 'y');
    QVERIFY(!watchdog.Fired());
}

QTEST_APPLESS_MAIN(StepWatchdogTest)
#include "StepWatchdogTest.moc"
