// A part of the print benchmark of tools/bench that needs a freshly started process, which
// stress_print_bench starts once per run: the first Print of the program, which loads libcups at
// that Print, or the floor beside it, the first job of a fresh process that loads libcups and
// sends the same requests as the program without deadlines. Prints the milliseconds it took.
// This driver is not linked with libcups, so that nothing loads it before the Print.
//
// Usage: stress_first_print_bench program
//        stress_first_print_bench floor DOCUMENT
//   CUPS_SERVER names the print server; its default queue takes the job. DOCUMENT holds the
//   text the program sends.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "print/cups/CupsLibrary.h"
#include "print/service/PrintFailure.h"
#include "tests/stress/FilledOrder.h"
#include "tests/stress/FloorPrintJob.h"
#include "tests/support/Editions.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "stress_first_print_bench: %s\n", what);
    return 1;
}

bool LibcupsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcups.so");
}

int ProgramsFirstPrint() {
    zentrova::app::SystemServices services;
    zentrova::app::OrderProgram program(zentrova::testing::FreeEdition(), services.messageBoxes,
                                        services.clock, services.printer);
    program.Start();
    zentrova::ui::OrderWindow& window = program.Window();
    if (!QTest::qWaitForWindowExposed(&window)) return Fail("the order window did not show");
    zentrova::testing::FillOrder(window);
    if (LibcupsLoaded()) return Fail("libcups was loaded before the first Print");
    auto* print = window.findChild<QPushButton*>(QStringLiteral("PrintReorder"));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(print, Qt::LeftButton);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    if (services.printer.LastJobId() == 0) return Fail("the Print button sent no job");
    std::printf("%.3f\n", elapsed);
    return 0;
}

int FloorFirstJob(const char* documentFile) {
    QFile file(QString::fromLocal8Bit(documentFile));
    if (!file.open(QIODevice::ReadOnly)) return Fail("the document cannot be read");
    const QByteArray document = file.readAll();
    QElapsedTimer clock;
    clock.start();
    try {
        zentrova::print::CupsLibrary library;
        if (zentrova::testing::SubmitFloorPrintJob(library.Load(), document) == 0) {
            return Fail("the server did not accept the job");
        }
    } catch (const zentrova::print::PrintFailure&) {
        return Fail("libcups cannot be loaded");
    }
    std::printf("%.3f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "program") == 0) return ProgramsFirstPrint();
    if (argc == 3 && std::strcmp(argv[1], "floor") == 0) return FloorFirstJob(argv[2]);
    return Fail("usage: stress_first_print_bench program | floor DOCUMENT");
}
