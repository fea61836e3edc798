// The print benchmark of tools/bench, run by run side by side in one loop, on one private print
// server's default queue, and printed as Markdown table rows of medians:
// - a warm Print (two prints before are not counted): from a click of the real program's Print
//   button to the job accepted by the server, against the floor, a job with the same requests
//   made straight from this process by libcups (FloorPrintJob.h);
// - the first Print of a freshly started program, which loads libcups at that Print, against
//   the first job of a fresh process that loads libcups and makes the same requests
//   (stress_first_print_bench, a process of each per run);
// - the warm Print against lp submitting the same text to the same queue, a new lp process each
//   time, the peer;
// - the 1000th Print of a program against the 10th Print of another, both warm and run by run
//   side by side: every Print draws one more banner line into the window, and it must not cost
//   more for the lines drawn before.
//
// Usage: stress_print_bench STATE RUNS
//   CUPS_SERVER names a private print server started by tools/print-server with its state in
//   the folder STATE, where it keeps each job's document; its default queue takes the jobs.
#include <cups/cups.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "print/cups/CupsLibrary.h"
#include "print/cups/CupsPrintService.h"
#include "tests/print/PrivateCups.h"
#include "tests/stress/FilledOrder.h"
#include "tests/stress/FloorPrintJob.h"
#include "tests/support/Editions.h"

using namespace zentrova::testing;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Fail(const char* what) {
    std::fprintf(stderr, "stress_print_bench: %s\n", what);
    return 1;
}

// The milliseconds that a fresh stress_first_print_bench reports, or none when it failed.
std::optional<double> FreshProcessPrint(const QStringList& arguments) {
    QProcess fresh;
    fresh.start(QCoreApplication::applicationDirPath() + "/stress_first_print_bench", arguments);
    if (!fresh.waitForFinished(60 * 1000) || fresh.exitStatus() != QProcess::NormalExit ||
        fresh.exitCode() != 0) {
        std::fputs(fresh.readAllStandardError().constData(), stderr);
        return std::nullopt;
    }
    bool number = false;
    const double milliseconds = fresh.readAllStandardOutput().trimmed().toDouble(&number);
    return number ? std::optional(milliseconds) : std::nullopt;
}

struct Row {
    const char* measurement;
    std::vector<double> ours;
    std::vector<double> reference;
    const char* referenceName;
    double goal;  // 0: none
    const char* noGoal;
};

void PrintRow(const Row& row, int runs) {
    const double ours = Median(row.ours);
    const double reference = Median(row.reference);
    const double ratio = ours / reference;
    char goal[64];
    if (row.goal > 0) {
        std::snprintf(goal, sizeof goal, "at most %gx: %s", row.goal,
                      ratio <= row.goal ? "met" : "MISSED");
    } else {
        std::snprintf(goal, sizeof goal, "%s", row.noGoal);
    }
    std::printf("| %s (median of %d) | %.1f ms | %.1f ms (%s) | %.2fx | %s |\n", row.measurement,
                runs, ours, reference, row.referenceName, ratio, goal);
}

// A program of its own on the system's services, its window filled in and shown.
struct BenchProgram {
    BenchProgram()
        : program(FreeEdition(), services.messageBoxes, services.clock, services.printer) {
        program.Start();
        FillOrder(program.Window());
        print = program.Window().findChild<QPushButton*>(QStringLiteral("PrintReorder"));
    }

    zentrova::app::SystemServices services;
    zentrova::app::OrderProgram program;
    QPushButton* print = nullptr;
    int prints = 0;
};

// Clicks Print on the program's active window and returns the milliseconds to the job accepted,
// or none when no job was made. The job is finished before it returns (not timed), so that the
// next Print does not meet a server still busy with this one.
std::optional<double> TimedPrint(BenchProgram& bench, const PrivateCups& server) {
    zentrova::ui::OrderWindow& window = bench.program.Window();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fputs("stress_print_bench: the order window did not become active\n", stderr);
        return std::nullopt;
    }
    // The window drawn active before the click, so that the Print does not paint it.
    QCoreApplication::sendPostedEvents();
    const int before = NewestJobId(server);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(bench.print, Qt::LeftButton);
    const double printKey = clock.nsecsElapsed() / 1e6;
    const int jobId = NewestJobId(server);
    if (jobId <= before) {
        std::fprintf(stderr, "stress_print_bench: Print %d of a program sent no job\n",
                     bench.prints + 1);
        return std::nullopt;
    }
    ++bench.prints;
    WaitUntilFinished(server, jobId);
    return printKey;
}

// The server forgets its finished jobs: it lists no more than 500 jobs, and the Prints of the
// 1000th row go well beyond that.
bool PurgeJobs(const PrivateCups& server) {
    return RunCupsTool(server, QStringLiteral("cancel"),
                       {QStringLiteral("-a"), QStringLiteral("-x")});
}

// Prints on the program until it has printed `prints` times.
bool PrintUntil(BenchProgram& bench, const PrivateCups& server, int prints) {
    while (bench.prints < prints) {
        if (bench.prints % 100 == 0 && !PurgeJobs(server)) return false;
        if (!TimedPrint(bench, server)) return false;
    }
    return PurgeJobs(server);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) return Fail("usage: stress_print_bench STATE RUNS");
    const int runs = std::atoi(argv[2]);
    if (runs < 1) return Fail("RUNS must be a positive number");
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return Fail("the print server has no default queue");
    const PrivateCups server{QString::fromUtf8(cupsServer()), QString::fromLocal8Bit(argv[1]),
                             QString::fromUtf8(dest->name)};
    cupsFreeDests(1, dest);
    zentrova::print::CupsLibrary floorLibrary;
    const zentrova::print::CupsLibrary::Functions& cups = floorLibrary.Load();

    zentrova::app::SystemServices services;
    zentrova::app::OrderProgram program(FreeEdition(), services.messageBoxes, services.clock,
                                        services.printer);
    program.Start();
    zentrova::ui::OrderWindow& window = program.Window();
    if (!QTest::qWaitForWindowExposed(&window)) return Fail("the order window did not show");
    FillOrder(window);
    auto* print = window.findChild<QPushButton*>(QStringLiteral("PrintReorder"));

    // lp and the floor get exactly the text that the program sent.
    QTemporaryFile form;
    if (!form.open()) return Fail("no temporary file for the document");
    QByteArray sent;
    Row warm{
        "print, warm: Print key to job accepted by the print server, against a libcups job "
        "with the same requests from the same process",
        {},
        {},
        "libcups job",
        1.6,
        nullptr};
    Row first{
        "print, first of a freshly started program (libcups loaded at that Print), "
        "against the first libcups job of a fresh process, loading libcups included",
        {},
        {},
        "fresh libcups job",
        0,
        "shown"};
    Row peer{"print, warm, against a peer: lp, a new process each time, same text and queue",
             {},
             {},
             "lp",
             0,
             "reference"};
    constexpr int kWarmUp = 2;
    for (int run = 0; run < kWarmUp + runs; ++run) {
        const bool counted = run >= kWarmUp;
        if (counted) {
            // Each fresh process's job is finished before the next print starts (not timed).
            const std::optional<double> fresh = FreshProcessPrint({QStringLiteral("program")});
            if (!fresh) return Fail("the first Print of a fresh program failed");
            WaitUntilFinished(server, NewestJobId(server));
            const std::optional<double> freshFloor =
                FreshProcessPrint({QStringLiteral("floor"), form.fileName()});
            if (!freshFloor) return Fail("the first libcups job of a fresh process failed");
            WaitUntilFinished(server, NewestJobId(server));
            first.ours.push_back(*fresh);
            first.reference.push_back(*freshFloor);
        }

        const int before = NewestJobId(server);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(print, Qt::LeftButton);
        const double printKey = clock.nsecsElapsed() / 1e6;
        const int jobId = NewestJobId(server);
        if (jobId <= before) return Fail("the Print button sent no job");
        // Each job is finished before the next one starts (not timed), so that none meets a
        // server still busy with the one before.
        WaitUntilFinished(server, jobId);
        if (sent.isEmpty()) {
            // The server keeps the document once the job has finished.
            sent = KeptDocument(server, jobId);
            if (sent.isEmpty()) return Fail("the job's document was not kept");
            form.write(sent);
            form.flush();
        }

        clock.restart();
        const int floorJob = SubmitFloorPrintJob(cups, sent);
        const double byFloor = clock.nsecsElapsed() / 1e6;
        if (floorJob <= jobId) return Fail("the libcups job was not accepted");
        WaitUntilFinished(server, floorJob);

        QProcess submit;
        clock.restart();
        submit.start(
            QStringLiteral("lp"),
            {QStringLiteral("-d"), server.rawQueue, QStringLiteral("-t"),
             QString::fromUtf8(zentrova::print::CupsPrintService::kJobTitle), form.fileName()});
        if (!submit.waitForFinished(60 * 1000) || submit.exitCode() != 0) {
            return Fail("lp failed");
        }
        const double byLp = clock.nsecsElapsed() / 1e6;
        const int lpJob = NewestJobId(server);
        if (lpJob <= floorJob) return Fail("lp sent no job");
        WaitUntilFinished(server, lpJob);
        if (counted) {
            warm.ours.push_back(printKey);
            warm.reference.push_back(byFloor);
            peer.ours.push_back(printKey);
            peer.reference.push_back(byLp);
        }
    }
    PrintRow(warm, runs);
    PrintRow(first, runs);
    PrintRow(peer, runs);

    Row aged{"print, warm, a program's 1000th Print and on against another's 10th and on",
             {},
             {},
             "10th Print",
             1.1,
             nullptr};
    constexpr int kYoung = 10;
    constexpr int kAged = 1000;
    BenchProgram young;
    BenchProgram old;
    if (!PrintUntil(young, server, kYoung - 1) || !PrintUntil(old, server, kAged - 1)) {
        return Fail("a Print before the 10th or the 1000th sent no job");
    }
    for (int run = 0; run < runs; ++run) {
        // Each goes first in every other run, so that neither always follows the other.
        std::optional<double> byYoung;
        std::optional<double> byOld;
        if (run % 2 == 0) {
            byYoung = TimedPrint(young, server);
            byOld = TimedPrint(old, server);
        } else {
            byOld = TimedPrint(old, server);
            byYoung = TimedPrint(young, server);
        }
        if (!byYoung || !byOld) return Fail("a Print of the 10th or the 1000th row sent no job");
        aged.ours.push_back(*byOld);
        aged.reference.push_back(*byYoung);
    }
    PrintRow(aged, runs);
    return 0;
}
