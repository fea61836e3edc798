// What holds the card is wiped even when the program ends by exit(), which unwinds no stack:
// a child process holds a card number under the guard and calls exit(), as Qt does when the
// display is lost; what the wipe left is written to a pipe that the test reads.
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <string>

#include "platform/WipedAtExit.h"
#include "platform/WipedBuffer.h"

using zentrova::platform::WipedAtExit;

// LeakSanitizer's hook, read when a process ends: the child ends by exit() on purpose while the
// parent's other threads (QtTest's watchdog) do not exist in it, so what only they reached would
// be reported as leaked. The parent is checked as ever.
namespace {
bool g_inTheChild = false;
}  // namespace
extern "C" int __lsan_is_turned_off();
extern "C" int __lsan_is_turned_off() {
    return g_inTheChild ? 1 : 0;
}

namespace {

void Say(int fd, const std::string& text) {
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
}

// The child's part: one guard gone before the exit, one alive at it.
[[noreturn]] void HoldTheCardAndExit(int fd) {
    std::string card = "4929000012345678";
    {
        const WipedAtExit gone([fd] { Say(fd, "gone;"); });
    }
    const WipedAtExit alive([fd, &card] {
        zentrova::platform::Wipe(card);
        Say(fd, "wiped:" + card + ";");
    });
    std::exit(1);
}

}  // namespace

class WipedAtExitTest : public QObject {
    Q_OBJECT
  private slots:
    void exitWipesWhatTheGuardsHold();
};

void WipedAtExitTest::exitWipesWhatTheGuardsHold() {
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        g_inTheChild = true;
        ::close(pipeEnds[0]);
        HoldTheCardAndExit(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, std::size_t(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    // Only the living guard's wipe ran, once, and left the text empty.
    QCOMPARE(QString::fromStdString(said), QStringLiteral("wiped:;"));
}

QTEST_APPLESS_MAIN(WipedAtExitTest)
#include "WipedAtExitTest.moc"
