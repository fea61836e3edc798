/*
 * Starts, stops and questions a private cupsd whose process is known only through the pid file in
 * its state directory. StartStressServer writes that file and then polls with real requests until
 * one is answered; stopping and killing read it back and share one path that differs in the signal
 * alone. Because no process handle is kept, one test program can end a server that another one
 * started. Queues are changed through lpadmin, while job states are asked over IPP on the server's
 * socket.
 */
#include "tests/stress/StressCups.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/types.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace zentrova::testing {
namespace {

QString PidFile() {
    return StressServer().state + QStringLiteral("/cupsd.pid");
}

// Gives 0 when the file is absent or holds no number. Callers must check for that before
// signalling, since kill(0, ...) would reach the test's own process group.
pid_t ServerPid() {
    QFile file(PidFile());
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return static_cast<pid_t>(file.readAll().trimmed().toLongLong());
}

// Gone, or a zombie that nobody reaps (a container's first process may not).
bool ProcessGone(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return true;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A zombie still has its /proc entry and still accepts signals, so the state letter
        // decides: "S (sleeping)" is alive, "Z (zombie)" is gone.
        if (line.startsWith("State:")) return line.contains("Z (zombie)");
    }
    return false;
}

// Having no server to end counts as success, so stopping twice is harmless. False means that the
// signal could not be sent or that the process outlived the 30 seconds.
bool EndServer(int signal) {
    const pid_t pid = ServerPid();
    if (pid <= 0 || ProcessGone(pid)) return true;
    if (kill(pid, signal) != 0) return false;
    QDeadlineTimer deadline(30 * 1000);
    // kill only delivers the signal; the process may still be finishing its work, hence the wait.
    while (!ProcessGone(pid)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(10);
    }
    return true;
}

// A connection alone is not enough: a request has to come back. Any response counts, even one that
// carries an IPP error such as an empty printer list.
bool Answers() {
    http_t* http = httpConnect2(StressServer().socket.toUtf8().constData(), ippPort(), nullptr,
                                AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
    if (!http) return false;
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
    const bool answered = response != nullptr;
    // cupsDoRequest has already freed the request, so only the response is left to delete;
    // ippDelete accepts null.
    ippDelete(response);
    httpClose(http);
    return answered;
}

QString SbinTool(const QString& name) {
    QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        // /usr/sbin is often not on an ordinary user's PATH. The result is empty when neither
        // search finds the tool.
        program = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin")});
    }
    return program;
}

}  // namespace

const PrivateCups& StressServer() {
    static const PrivateCups server{QStringLiteral(ZENTROVA_STRESS_SOCKET),
                                    QStringLiteral(ZENTROVA_STRESS_STATE),
                                    QStringLiteral("zentrova-stress")};
    return server;
}

bool StressServerRunning() {
    const pid_t pid = ServerPid();
    // A live process that does not answer counts as not running.
    return pid > 0 && !ProcessGone(pid) && Answers();
}

bool StopStressServer() {
    return EndServer(SIGTERM);
}

bool KillStressServer() {
    return EndServer(SIGKILL);
}

bool StartStressServer() {
    if (StressServerRunning()) return true;
    const QString state = StressServer().state;
    QProcess cupsd;
    cupsd.setProgram(SbinTool(QStringLiteral("cupsd")));
    // -f keeps cupsd in the foreground. Without it cupsd would fork, and the pid written below
    // would belong to a parent that soon exits.
    cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                        state + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
                        state + QStringLiteral("/etc/cups-files.conf")});
    cupsd.setStandardInputFile(QProcess::nullDevice());
    cupsd.setStandardOutputFile(state + QStringLiteral("/log/cupsd.out"), QIODevice::Append);
    cupsd.setStandardErrorFile(state + QStringLiteral("/log/cupsd.out"), QIODevice::Append);
    qint64 pid = 0;
    // Detached, so that the server outlives this QProcess object and the test program.
    if (!cupsd.startDetached(&pid)) return false;
    // Where tools/print-server looks for it, so that the fixture's stop ends this one.
    QFile pidFile(PidFile());
    if (!pidFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    pidFile.write(QByteArray::number(pid) + '\n');
    // Closing flushes the pid before the wait begins, so EndServer finds the process even if the
    // wait below fails.
    pidFile.close();

    QDeadlineTimer deadline(30 * 1000);
    while (!Answers()) {
        // A process that has already exited, over a bad configuration for instance, ends the wait
        // early.
        if (deadline.hasExpired() || ProcessGone(static_cast<pid_t>(pid))) return false;
        QThread::msleep(20);
    }
    return true;
}

bool DeleteStressQueue() {
    return RunCupsTool(StressServer(), QStringLiteral("lpadmin"),
                       {QStringLiteral("-x"), StressServer().rawQueue});
}

bool AddStressQueue() {
    const QString queue = StressServer().rawQueue;
    // The position of -E matters: after -p it enables the queue and lets it accept jobs, before -p
    // it would ask for encryption. A deleted queue is no longer the default, so the second call
    // names it again, and only if the first succeeded.
    return RunCupsTool(
               StressServer(), QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("file:/dev/null"), QStringLiteral("-m"), QStringLiteral("raw")}) &&
           RunCupsTool(StressServer(), QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
}

int FinalJobState(int jobId) {
    http_t* http = httpConnect2(StressServer().socket.toUtf8().constData(), ippPort(), nullptr,
                                AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
    if (!http) return 0;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", jobId);
    int state = 0;
    // A bound for a stuck job only; a job of one page takes well under a second.
    QDeadlineTimer deadline(120 * 1000);
    do {
        // State is 0 only on the first pass, as a later 0 ends the loop; the pause therefore falls
        // between requests.
        if (state != 0) QThread::msleep(20);
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        ipp_t* response = cupsDoRequest(http, request, "/");
        ipp_attribute_t* attribute = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
        // A failed request or an unknown job leaves no attribute and gives 0. The IPP states are
        // ordered: pending 3 to stopped 6 are unfinished and polled again, canceled 7, aborted 8
        // and completed 9 end the loop. After the deadline the last state is returned, so callers
        // must compare it.
        state = attribute ? ippGetInteger(attribute, 0) : 0;
        ippDelete(response);
    } while (state != 0 && state < IPP_JSTATE_CANCELED && !deadline.hasExpired());
    httpClose(http);
    return state;
}

// Leaves out canceled and aborted jobs, and the 0 of a job the server does not know.
bool PendingOrPrinted(int jobState) {
    return jobState == IPP_JSTATE_PENDING || jobState == IPP_JSTATE_HELD ||
           jobState == IPP_JSTATE_PROCESSING || jobState == IPP_JSTATE_STOPPED ||
           jobState == IPP_JSTATE_COMPLETED;
}

}  // namespace zentrova::testing
