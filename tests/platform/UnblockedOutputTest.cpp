// A pipe or terminal on stdout or stderr is made this process's own, without waiting for its
// reader; what shares it keeps waiting as before, and files and /dev/null are left alone. A
// pipe whose reader has gone fails a write and ends nothing.
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/CoreDumps.h"
#include "platform/UnblockedOutput.h"

namespace {

bool NonBlocking(int fd) {
    return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0;
}

// The descriptor as it was, put back however the test ends.
class SavedDescriptor {
  public:
    explicit SavedDescriptor(int fd) : fd_(fd), saved_(dup(fd)) {}
    SavedDescriptor(const SavedDescriptor&) = delete;
    SavedDescriptor& operator=(const SavedDescriptor&) = delete;
    ~SavedDescriptor() {
        dup2(saved_, fd_);
        close(saved_);
    }

  private:
    int fd_;
    int saved_;
};

}  // namespace

class UnblockedOutputTest : public QObject {
    Q_OBJECT
  private slots:
    void aPipeNobodyReadsTakesNoMoreThanFits_data();
    void aPipeNobodyReadsTakesNoMoreThanFits();
    void aFileIsLeftAsItWas_data();
    void aFileIsLeftAsItWas();
    void aPipeWhoseReaderHasGoneFailsTheWriteAndTheProgramLives_data();
    void aPipeWhoseReaderHasGoneFailsTheWriteAndTheProgramLives();
};

// The last row makes this process not dumpable first, as main does, which gives its /proc/self
// to root: run by a normal user, the test shows that the process still opens its own pipe again.
void UnblockedOutputTest::aPipeNobodyReadsTakesNoMoreThanFits_data() {
    QTest::addColumn<int>("fd");
    QTest::addColumn<bool>("notDumpable");
    QTest::newRow("stdout") << STDOUT_FILENO << false;
    QTest::newRow("stderr") << STDERR_FILENO << false;
    QTest::newRow("stdout of a process that is not dumpable") << STDOUT_FILENO << true;
}

void UnblockedOutputTest::aPipeNobodyReadsTakesNoMoreThanFits() {
    QFETCH(int, fd);
    QFETCH(bool, notDumpable);
    if (notDumpable) {
        QVERIFY(zentrova::platform::ForbidCoreDumps());
        QCOMPARE(prctl(PR_GET_DUMPABLE), 0);
    }
    int ends[2];
    QCOMPARE(pipe(ends), 0);
    ssize_t written = 0;
    int failure = 0;
    bool sharedEndWaits = false;
    bool reopened = false;
    {
        const SavedDescriptor saved(fd);
        dup2(ends[1], fd);
        zentrova::platform::KeepOutputFromBlocking();
        sharedEndWaits = !NonBlocking(ends[1]);
        reopened = NonBlocking(fd);
        // Far more than a pipe holds (64 KiB): a write that waited would never return.
        const std::vector<char> line(4096, 'x');
        for (int i = 0; reopened && i < 1024; ++i) {
            const ssize_t n = write(fd, line.data(), line.size());
            if (n < 0) {
                failure = errno;
                break;
            }
            written += n;
        }
    }
    QVERIFY(reopened);
    QVERIFY(sharedEndWaits);
    QCOMPARE(failure, EAGAIN);
    QVERIFY(written > 0);
    QVERIFY(written < 1024 * 4096);
    close(ends[0]);
    close(ends[1]);
}

void UnblockedOutputTest::aFileIsLeftAsItWas_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("a log file opened for appending") << QString();
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null");
}

void UnblockedOutputTest::aFileIsLeftAsItWas() {
    QFETCH(QString, path);
    QTemporaryFile log;
    QVERIFY(log.open());
    const QByteArray name = path.isEmpty() ? log.fileName().toLocal8Bit() : path.toLocal8Bit();
    const int file = open(name.constData(), O_WRONLY | O_APPEND);
    QVERIFY(file >= 0);
    QCOMPARE(write(file, "before\n", 7), ssize_t(7));
    int flagsAfter = 0;
    {
        const SavedDescriptor saved(STDERR_FILENO);
        dup2(file, STDERR_FILENO);
        zentrova::platform::KeepOutputFromBlocking();
        QCOMPARE(write(STDERR_FILENO, "after\n", 6), ssize_t(6));
        flagsAfter = fcntl(STDERR_FILENO, F_GETFL);
    }
    close(file);
    QVERIFY((flagsAfter & O_APPEND) != 0);  // the same open file, not a new one
    QVERIFY((flagsAfter & O_NONBLOCK) == 0);
    if (path.isEmpty()) {
        QCOMPARE(log.readAll(), QByteArray("before\nafter\n"));
    }
}

void UnblockedOutputTest::aPipeWhoseReaderHasGoneFailsTheWriteAndTheProgramLives_data() {
    QTest::addColumn<int>("fd");
    QTest::newRow("stdout") << STDOUT_FILENO;
    QTest::newRow("stderr") << STDERR_FILENO;
}

// Were SIGPIPE still at its default, the write would end this test program here.
void UnblockedOutputTest::aPipeWhoseReaderHasGoneFailsTheWriteAndTheProgramLives() {
    QFETCH(int, fd);
    std::signal(SIGPIPE, SIG_DFL);  // as the program starts
    int ends[2];
    QCOMPARE(pipe(ends), 0);
    close(ends[0]);
    ssize_t written = 0;
    int failure = 0;
    {
        const SavedDescriptor saved(fd);
        dup2(ends[1], fd);
        zentrova::platform::KeepOutputFromBlocking();
        written = write(fd, "a message nobody reads\n", 23);
        failure = errno;
    }
    close(ends[1]);
    QCOMPARE(written, ssize_t(-1));
    QCOMPARE(failure, EPIPE);
}

QTEST_GUILESS_MAIN(UnblockedOutputTest)
#include "UnblockedOutputTest.moc"
