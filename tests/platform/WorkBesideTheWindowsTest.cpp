// The print talks with the server on a thread of its own while the window thread waits in a
// local loop: what the work throws comes back to the window thread, where the Print command
// reports it, instead of ending the program on the worker.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/WorkBesideTheWindows.h"

using zentrova::platform::WorkBesideTheWindows;
using namespace std::chrono_literals;

class WorkBesideTheWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void workRunsOnAnotherThreadWhileEventsAreHandled();
    void whatTheWorkThrowsIsThrownOnTheWindowThread();
    void workThatOutlivesTheLimitThrowsNothingLater();
};

void WorkBesideTheWindowsTest::workRunsOnAnotherThreadWhileEventsAreHandled() {
    const std::thread::id windowThread = std::this_thread::get_id();
    std::thread::id workThread;
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    const bool ended = WorkBesideTheWindows(
        [&] {
            workThread = std::this_thread::get_id();
            std::this_thread::sleep_for(200ms);
        },
        10s);
    QVERIFY(ended);
    QVERIFY(workThread != windowThread);
    QVERIFY(timerRan);  // the window thread went on handling its events meanwhile
}

void WorkBesideTheWindowsTest::whatTheWorkThrowsIsThrownOnTheWindowThread() {
    QString caught;
    try {
        WorkBesideTheWindows([] { throw std::runtime_error("The print server went away."); }, 10s);
    } catch (const std::runtime_error& failure) {
        caught = QString::fromUtf8(failure.what());
    }
    QCOMPARE(caught, QStringLiteral("The print server went away."));
}

void WorkBesideTheWindowsTest::workThatOutlivesTheLimitThrowsNothingLater() {
    std::atomic<bool> threw{false};
    const bool ended = WorkBesideTheWindows(
        [&threw] {
            std::this_thread::sleep_for(600ms);
            threw = true;
            throw std::runtime_error("too late to tell anyone");
        },
        100ms);
    QVERIFY(!ended);
    // The work throws on its own thread once the caller has gone on; the program goes on too.
    QTRY_VERIFY_WITH_TIMEOUT(threw.load(), 10000);
    QTest::qWait(100);
}

QTEST_MAIN(WorkBesideTheWindowsTest)
#include "WorkBesideTheWindowsTest.moc"
