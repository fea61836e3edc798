#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace zentrova::testing {

// One of the private print servers that the test fixture starts (tools/print-server).
struct PrivateCups {
    QString socket;  // CUPS_SERVER for it
    QString state;   // its folder: spool, logs, printouts
    QString rawQueue;
};

// The default destination is the raw queue; a Generic PDF queue stands beside it.
const PrivateCups& MainServer();
QString MainPdfQueue();
QString MainPdfOutput();  // the file the PDF queue writes
// A raw queue but no default destination, and requests limited to 2048 bytes.
const PrivateCups& SmallServer();
// A socket path with no server behind it.
QString NoServerSocket();

// Points libcups at a server the way the buyer's environment would, through CUPS_SERVER.
void UseServer(const QString& socket);

struct JobRecord {
    int id = 0;
    QString dest;
    QString title;
    QString format;
    int state = 0;  // ipp_jstate_t
};

// Every job the server knows, finished ones included, oldest first.
std::vector<JobRecord> AllJobs(const PrivateCups& server);
JobRecord FindJob(const PrivateCups& server, int id);  // id 0 when there is none
// Jobs of the server that are newer than the given id.
std::vector<JobRecord> JobsAfter(const PrivateCups& server, int lastKnownId);
int NewestJobId(const PrivateCups& server);  // 0 when none
// Waits until the job is completed, cancelled or aborted; returns its final record.
JobRecord WaitUntilFinished(const PrivateCups& server, int id);
// The document of a job exactly as the server received it, kept by PreserveJobFiles.
QByteArray KeptDocument(const PrivateCups& server, int id);
bool HasKeptDocument(const PrivateCups& server, int id);

// The lines of one of the server's own logs ("error_log", "access_log") that contain the text:
// what the server itself recorded, not what the program says of it.
QStringList ServerLogLines(const PrivateCups& server, const QString& log, const QString& text);

// Runs a CUPS command-line tool against the server (-h socket); true when it succeeded.
bool RunCupsTool(const PrivateCups& server, const QString& tool, const QStringList& arguments);

// The main server's default queue refuses jobs while this lives.
class RejectingQueue {
  public:
    explicit RejectingQueue(const QString& reason);
    ~RejectingQueue();
    RejectingQueue(const RejectingQueue&) = delete;
    RejectingQueue& operator=(const RejectingQueue&) = delete;
};

// The whole document as the print service sends it: each line followed by a line feed.
QByteArray DocumentBytes(const std::vector<std::string>& lines);

}  // namespace zentrova::testing
