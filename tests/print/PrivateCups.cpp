/*
 * Tests look at a private CUPS server from two sides here: through libcups over its socket, and
 * through the spool and log files in its state folder. Job lookups build on AllJobs, which opens
 * its own connection to the server it is given, so they do not depend on the CUPS_SERVER value
 * that UseServer sets for the program under test. Command-line tools change queue states and are
 * likewise told their server explicitly.
 */
#include "tests/print/PrivateCups.h"

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <string>

namespace zentrova::testing {
namespace {

http_t* Connect(const PrivateCups& server) {
    // The host is a socket path, so the port plays no part. The call blocks for at most 30000 ms
    // and gives null on failure; the caller closes the connection.
    return httpConnect2(server.socket.toUtf8().constData(), ippPort(), nullptr, AF_UNSPEC,
                        HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
}

// State 0, which FindJob gives for an unknown id, does not count as finished, so WaitUntilFinished
// keeps polling for such a job until its deadline.
bool Finished(int state) {
    return state == IPP_JSTATE_COMPLETED || state == IPP_JSTATE_CANCELED ||
           state == IPP_JSTATE_ABORTED;
}

}  // namespace

const PrivateCups& MainServer() {
    static const PrivateCups server{QStringLiteral(ZENTROVA_TEST_MAIN_SOCKET),
                                    QStringLiteral(ZENTROVA_TEST_MAIN_STATE),
                                    QStringLiteral("zentrova-raw")};
    return server;
}

QString MainPdfQueue() {
    return QStringLiteral("zentrova-pdf");
}

QString MainPdfOutput() {
    return MainServer().state + QStringLiteral("/printouts/pdf-queue.pdf");
}

const PrivateCups& SmallServer() {
    static const PrivateCups server{QStringLiteral(ZENTROVA_TEST_SMALL_SOCKET),
                                    QStringLiteral(ZENTROVA_TEST_SMALL_STATE),
                                    QStringLiteral("zentrova-small")};
    return server;
}

QString NoServerSocket() {
    return QStringLiteral(ZENTROVA_TEST_NO_SERVER_SOCKET);
}

void UseServer(const QString& socket) {
    qputenv("CUPS_SERVER", socket.toUtf8());
    // libcups keeps this setting per thread, so the reset reaches the calling thread only.
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again
}

std::vector<JobRecord> AllJobs(const PrivateCups& server) {
    std::vector<JobRecord> records;
    http_t* http = Connect(server);
    if (!http) return records;
    cups_job_t* jobs = nullptr;
    // Null and 0 ask for all destinations and all users. A failed request gives -1: the loop is
    // skipped and the result is empty, just as for a server without jobs.
    const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        records.push_back({jobs[i].id, QString::fromUtf8(jobs[i].dest),
                           QString::fromUtf8(jobs[i].title), QString::fromUtf8(jobs[i].format),
                           static_cast<int>(jobs[i].state)});
    }
    cupsFreeJobs(count, jobs);
    httpClose(http);
    // NewestJobId takes the last record as the highest id, so it relies on this order.
    std::sort(records.begin(), records.end(),
              [](const JobRecord& a, const JobRecord& b) { return a.id < b.id; });
    return records;
}

JobRecord FindJob(const PrivateCups& server, int id) {
    for (const JobRecord& job : AllJobs(server)) {
        if (job.id == id) return job;
    }
    return {};
}

// Take NewestJobId before printing and pass it here afterwards: with 7 before, jobs 8 and 9 are
// returned. The 0 of a server without jobs lets every job through.
std::vector<JobRecord> JobsAfter(const PrivateCups& server, int lastKnownId) {
    std::vector<JobRecord> newer;
    for (const JobRecord& job : AllJobs(server)) {
        if (job.id > lastKnownId) newer.push_back(job);
    }
    return newer;
}

int NewestJobId(const PrivateCups& server) {
    const std::vector<JobRecord> jobs = AllJobs(server);
    return jobs.empty() ? 0 : jobs.back().id;
}

JobRecord WaitUntilFinished(const PrivateCups& server, int id) {
    // A bound for a stuck filter only; a job of one page takes well under a second.
    QDeadlineTimer deadline(120 * 1000);
    JobRecord job = FindJob(server, id);
    while (!Finished(job.state) && !deadline.hasExpired()) {
        QThread::msleep(50);
        job = FindJob(server, id);
    }
    // After a timeout this is the record as last seen, so the caller has to check its state.
    return job;
}

QByteArray KeptDocument(const PrivateCups& server, int id) {
    // The id is padded to five digits and 001 is the job's first document: job 42 is read from
    // spool/d00042-001. A file that cannot be opened gives the same empty result as an empty
    // document.
    QFile file(server.state + QStringLiteral("/spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool HasKeptDocument(const PrivateCups& server, int id) {
    return QFile::exists(server.state +
                         QStringLiteral("/spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
}

QStringList ServerLogLines(const PrivateCups& server, const QString& log, const QString& text) {
    QFile file(server.state + QStringLiteral("/log/") + log);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains(text.toUtf8())) lines << QString::fromUtf8(line);
    }
    return lines;
}

bool RunCupsTool(const PrivateCups& server, const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The administration tools live in /usr/sbin, which a normal user's PATH may lack.
    QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin")});
    }
    process.start(program, QStringList{QStringLiteral("-h"), server.socket} + arguments);
    // The exit code means something only after a normal exit, hence the order. A tool found in
    // neither place cannot start, which also ends in false.
    return process.waitForFinished(60 * 1000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

RejectingQueue::RejectingQueue(const QString& reason) {
    RunCupsTool(MainServer(), QStringLiteral("cupsreject"),
                {QStringLiteral("-r"), reason, MainServer().rawQueue});
}

// Runs on early returns too, such as a failed QVERIFY, so the shared queue is not left rejecting
// jobs for later tests.
RejectingQueue::~RejectingQueue() {
    RunCupsTool(MainServer(), QStringLiteral("cupsaccept"), {MainServer().rawQueue});
}

// The lines "a" and "b" become "a\nb\n"; no lines give no bytes, while one empty line gives a
// single line feed.
QByteArray DocumentBytes(const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes += QByteArray::fromStdString(line);
        bytes += '\n';
    }
    return bytes;
}

}  // namespace zentrova::testing
