// The print benchmark of tools/bench: the time from a click of the real program's Print button
// to the job accepted by the print server, against lp submitting the same text to the same
// queue, side by side in one run. Prints one Markdown table row with the medians.
//
// Usage: stress_print_bench STATE RUNS
//   CUPS_SERVER names a private print server started by tools/print-server with its state in
//   the folder STATE, where it keeps each job's document; its default queue takes the jobs.
#include <cups/cups.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "platform/CupsPrintService.h"
#include "tests/print/PrivateCups.h"
#include "tests/support/OrderSamples.h"

using namespace zentrova::testing;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The whole VISA order in the window's boxes and options, without typing it.
void FillOrder(zentrova::ui::OrderWindow& window) {
    const zentrova::OrderDetails order = VisaOrder();
    const std::pair<const char*, const std::string*> fields[] = {
        {"Company", &order.Company},     {"FirstName", &order.FirstName},
        {"LastName", &order.LastName},   {"CompuserveMem", &order.CompuserveMem},
        {"Address", &order.Address},     {"City", &order.City},
        {"State", &order.State},         {"Zip", &order.Zip},
        {"DayPhone", &order.DayPhone},   {"FaxPhone", &order.FaxPhone},
        {"Text1", &order.Text1},         {"CardName", &order.CardName},
        {"CardNum", &order.CardNum},     {"CardExp", &order.CardExp},
        {"Comments1", &order.Comments1},
    };
    window.findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    window.findChild<QRadioButton*>(QStringLiteral("Option4(2)"))->setChecked(true);
    for (const auto& [name, text] : fields) {
        window.findChild<QLineEdit*>(QLatin1String(name))->setText(QString::fromStdString(*text));
    }
}

int Fail(const char* what) {
    std::fprintf(stderr, "stress_print_bench: %s\n", what);
    return 1;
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

    zentrova::app::SystemServices services;
    zentrova::app::OrderProgram program(services.messageBoxes, services.clock, services.printer);
    program.Start();
    zentrova::ui::OrderWindow& window = program.Window();
    if (!QTest::qWaitForWindowExposed(&window)) return Fail("the order window did not show");
    FillOrder(window);
    auto* print = window.findChild<QPushButton*>(QStringLiteral("PrintReorder"));

    QTemporaryFile form;
    if (!form.open()) return Fail("no temporary file for lp");
    std::vector<double> ours;
    std::vector<double> lp;
    constexpr int kWarmUp = 2;
    for (int run = 0; run < kWarmUp + runs; ++run) {
        const int before = NewestJobId(server);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(print, Qt::LeftButton);
        const double printKey = clock.nsecsElapsed() / 1e6;
        const int jobId = NewestJobId(server);
        if (jobId <= before) return Fail("the Print button sent no job");

        // lp gets exactly the text that the program sent.
        // The server keeps the document once the job has finished (not timed).
        WaitUntilFinished(server, jobId);
        const QByteArray sent = KeptDocument(server, jobId);
        if (sent.isEmpty()) return Fail("the job's document was not kept");
        form.resize(0);
        form.write(sent);
        form.flush();
        QProcess submit;
        clock.restart();
        submit.start(
            QStringLiteral("lp"),
            {QStringLiteral("-d"), server.rawQueue, QStringLiteral("-t"),
             QString::fromUtf8(zentrova::platform::CupsPrintService::kJobTitle), form.fileName()});
        if (!submit.waitForFinished(60 * 1000) || submit.exitCode() != 0) {
            return Fail("lp failed");
        }
        const double byLp = clock.nsecsElapsed() / 1e6;
        if (NewestJobId(server) <= jobId) return Fail("lp sent no job");
        if (run >= kWarmUp) {
            ours.push_back(printKey);
            lp.push_back(byLp);
        }
    }
    const double oursMedian = Median(ours);
    const double lpMedian = Median(lp);
    constexpr double kGoal = 1.5;
    const double ratio = oursMedian / lpMedian;
    std::printf(
        "| print: Print key to job accepted by the print server (median of %d) | %.1f ms | "
        "%.1f ms (lp, same text and queue) | %.2fx | at most %gx: %s |\n",
        runs, oursMedian, lpMedian, ratio, kGoal, ratio <= kGoal ? "met" : "MISSED");
    return 0;
}
