// The Print command with the real CUPS print service, against the private print servers.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include <cups/cups.h>

#include "core/OrderFormDocument.h"
#include "platform/QtMessageBoxService.h"
#include "print/PrintCommand.h"
#include "print/cups/CupsPrintService.h"
#include "tests/print/FakeOrderFormView.h"
#include "tests/print/PrintServiceSpy.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/StepLog.h"
#include "tests/support/Editions.h"
#include "tests/support/ExpectedDialog.h"
#include "tests/support/FixedClock.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"

using zentrova::OrderDetails;
using zentrova::OrderTotals;
using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::print::CupsPrintService;
using zentrova::print::PrintCommand;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

namespace {

const QString kTitle = QStringLiteral("Zentrova! Order Form");

// One order set up for printing: the Print command with a fake window on one side and the real
// CUPS service on the other. Click() may be called again on the same object, and banners and
// captions then carry over from one press to the next.
struct Press {
    explicit Press(OrderDetails details = VisaOrder(FreeEdition()),
                   OrderTotals totals = HandWorked(FreeEdition()).visaOrderTotals)
        : view(log, std::move(details), std::move(totals)) {}

    void Click() { command.Click(); }

    // log comes first because view and spy are built with it, and command last because it takes
    // the others.
    StepLog log;
    FakeOrderFormView view;
    CupsPrintService printer;
    // The spy sits between command and printer and writes to the same log as the view. That gives
    // one sequence of window steps and print calls, in which their order can be compared.
    PrintServiceSpy spy{log, printer};
    ScriptedMessageBox boxes;
    FixedClock clock{kPrintDay};
    PrintCommand command{FreeEdition(), view, spy, boxes, clock};
};

// The exact bytes expected from a Press with its default arguments, on the day of its fixed clock.
// A Press given another order or other totals needs another expectation.
QByteArray VisaOrderDocument() {
    return DocumentBytes(VisaOrderForm(FreeEdition()));
}

enum class Trouble { RejectingQueue, NoServer, NoDefault, SendingFails };

}  // namespace

// Lets Trouble be a column of test data, whose values Qt Test keeps by their metatype. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Trouble)

class PrintCommandCupsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    // A data row may leave another server or LPDEST behind, so the settings are put back after
    // each test too, also after one that failed half way.
    void cleanup() { init(); }
    void onePressPrintsTheFormAsOneJob();
    void twoPressesGiveTwoJobs();
    void amountsNeverComputedPrintEmpty();
    void printerTroubleShowsTheBox_data();
    void printerTroubleShowsTheBox();
    void printWorksOnceTheQueueAcceptsAgain();
    void failureBoxIsARealMessageBox();
    void missingLibcupsIsToldInTheLoadersWords();
};

void PrintCommandCupsTest::init() {
    UseServer(MainServer().socket);
    // With neither variable set, the job goes to the server's own default queue.
    // printerTroubleShowsTheBox sets LPDEST in one row, and libcups would prefer it to that
    // default.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void PrintCommandCupsTest::onePressPrintsTheFormAsOneJob() {
    const int before = NewestJobId(MainServer());
    Press press;
    press.Click();

    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].dest, MainServer().rawQueue);
    QCOMPARE(jobs[0].title, kTitle);
    QCOMPARE(jobs[0].format, QStringLiteral("text/plain"));
    const QByteArray document = KeptDocument(MainServer(), jobs[0].id);
    QCOMPARE(document, VisaOrderDocument());
    QVERIFY(document.startsWith("\n" + QByteArray(15, ' ') +
                                "Zentrova! SINGLE USER ORDER FORM  12-22-26\n"));
    QCOMPARE(document.count('\n'), 55);
    QCOMPARE(WaitUntilFinished(MainServer(), jobs[0].id).state, int(IPP_JSTATE_COMPLETED));

    // The banner went up before the document left, and Close came after.
    const QStringList steps = press.log.Names();
    QCOMPARE(steps.first(), QStringLiteral("HideCardMarks"));
    QVERIFY(steps.indexOf(QStringLiteral("DrawBanner ") + texts::kBanner + " 18pt #ffffff") <
            steps.indexOf(QStringLiteral("EndLine")));
    QCOMPARE(steps.mid(steps.size() - 3),
             (QStringList{QStringLiteral("FocusCancel"), QStringLiteral("SetCancelCaption &Close"),
                          QStringLiteral("ConfirmPrinted")}));
    QVERIFY(press.view.CancelHasFocus());
    QCOMPARE(press.view.CancelCaption(), texts::kCloseCaption);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void PrintCommandCupsTest::twoPressesGiveTwoJobs() {
    const int before = NewestJobId(MainServer());
    Press press;
    press.Click();
    press.Click();

    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(2));
    QCOMPARE(KeptDocument(MainServer(), jobs[0].id), VisaOrderDocument());
    QCOMPARE(KeptDocument(MainServer(), jobs[1].id), VisaOrderDocument());
    QCOMPARE(press.view.Banners().size(), 2);
}

void PrintCommandCupsTest::amountsNeverComputedPrintEmpty() {
    OrderDetails order = VisaOrder(FreeEdition());
    order.Text1.clear();
    const int before = NewestJobId(MainServer());
    // An empty OrderTotals stands for amounts that were never worked out, which must not be
    // confused with zero: the lines below end where the amount would start, without 0.00.
    Press press(order, OrderTotals{});
    press.Click();

    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    const QList<QByteArray> lines = KeptDocument(MainServer(), jobs[0].id).split('\n');
    QCOMPARE(lines[15], QByteArray(10, ' ') + "Quantity: " +
                            QByteArray::fromStdString(HandWorked(FreeEdition()).perCopyText));
    QCOMPARE(lines[16], QByteArray::fromStdString(HandWorked(FreeEdition()).taxLineBeforeAmount));
    QCOMPARE(lines[17], QByteArray(10, ' ') + "Source Code " + QByteArray(39, '-'));
    QCOMPARE(lines[19], QByteArray(10, ' ') + "TOTAL " + QByteArray(44, '-') + "   ");
}

void PrintCommandCupsTest::printerTroubleShowsTheBox_data() {
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("description");

    QTest::newRow("queue rejects jobs")
        << Trouble::RejectingQueue
        << QStringLiteral(
               "Destination \"zentrova-raw\" is not accepting jobs. Reason given: Out "
               "of paper. Nothing was printed. Let the printer \"zentrova-raw\" accept "
               "jobs again, or choose another default printer, then press Print "
               "again.");
    QTest::newRow("no print server")
        << Trouble::NoServer
        << QStringLiteral(
               "The print service cannot be reached (CUPS at %1), so nothing was "
               "printed. Check that the printing system of this computer is running, "
               "then press Print again.")
               .arg(NoServerSocket());
    // The small server has no default queue, and init() has cleared LPDEST, so the lookup of the
    // printer itself fails.
    QTest::newRow("no default printer")
        << Trouble::NoDefault
        << QStringLiteral(
               "The default printer cannot be found: No default destination. Nothing "
               "was printed. Choose a default printer in the printer settings of this "
               "computer, then press Print again.");
    // The small server's limit answers as a full spool does: HTTP 413.
    QTest::newRow("no room for the document")
        << Trouble::SendingFails
        << QStringLiteral(
               "The print service (CUPS at %1) has no room for the order form for the printer "
               "\"zentrova-small\": its spool may be full. It answered: Request Entity Too "
               "Large. The print job was cancelled, so nothing was printed. Ask whoever looks "
               "after the print service to make room, or choose another default printer, then "
               "press Print again.")
               .arg(SmallServer().socket);
}

void PrintCommandCupsTest::printerTroubleShowsTheBox() {
    QFETCH(Trouble, trouble);
    QFETCH(QString, description);
    // Empty except in the row that needs it. Declared outside the switch, it keeps the queue
    // rejecting until the function ends, past the press.
    std::optional<RejectingQueue> rejecting;
    switch (trouble) {
        case Trouble::RejectingQueue:
            rejecting.emplace(QStringLiteral("Out of paper"));
            break;
        case Trouble::NoServer:
            UseServer(NoServerSocket());
            break;
        case Trouble::NoDefault:
            UseServer(SmallServer().socket);
            break;
        case Trouble::SendingFails:
            // The small server refuses requests over 2048 bytes; the form is about 3000.
            UseServer(SmallServer().socket);
            // Without a named queue this row would fail for want of a default printer, as
            // NoDefault does, and no document would be sent.
            qputenv("LPDEST", SmallServer().rawQueue.toUtf8());
            break;
    }
    const int mainBefore = NewestJobId(MainServer());
    const int smallBefore = NewestJobId(SmallServer());

    Press press;
    press.boxes.Expect(description, texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                       MessageBoxResult::Ok, [&](const AskedMessageBox&) {
                           // Run while the box is open. The trouble shows up at EndDocument, when
                           // the card marks are already hidden and the banner is drawn; taking
                           // them back waits until the box is closed.
                           QVERIFY(PointerIsHourglass());
                           QVERIFY(!press.view.CardMarksVisible());
                           QCOMPARE(press.view.Banners().size(), 1);
                       });
    press.Click();

    QCOMPARE(press.boxes.Asked().size(), size_t(1));
    // The end of document failed; after the box the press took its thanks back.
    const QStringList lastSteps{QStringLiteral("EndDocument"), QStringLiteral("RemoveLastBanner"),
                                QStringLiteral("ShowCardMarks")};
    // The same three steps end the log in each row, even with no server running, where the failure
    // also comes with EndDocument and not earlier.
    QCOMPARE(press.log.Names().mid(press.log.Names().size() - 3), lastSteps);
    QVERIFY(press.view.CardMarksVisible());
    QVERIFY(press.view.Banners().isEmpty());
    QVERIFY(!press.view.CancelHasFocus());
    QCOMPARE(press.view.CancelCaption(), texts::kCancelCaption);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(JobsAfter(MainServer(), mainBefore).empty());
    const std::vector<JobRecord> smallJobs = JobsAfter(SmallServer(), smallBefore);
    // The job is made before its document is sent. A refusal at that point therefore leaves a job
    // on the server, which has to be cancelled, whereas the other three troubles come before there
    // is a job.
    if (trouble == Trouble::SendingFails) {
        // Created, then cancelled before any of it could print.
        QCOMPARE(smallJobs.size(), size_t(1));
        QCOMPARE(smallJobs[0].state, int(IPP_JSTATE_CANCELED));
    } else {
        QVERIFY(smallJobs.empty());
    }
}

// The same Press object is used for both clicks, so this also shows that a failed print leaves
// nothing in the command that hinders the next one.
void PrintCommandCupsTest::printWorksOnceTheQueueAcceptsAgain() {
    Press press;
    {
        RejectingQueue rejecting(QStringLiteral("Out of paper"));
        press.boxes.Expect(
            QStringLiteral("Destination \"zentrova-raw\" is not accepting jobs. Reason given: Out "
                           "of paper. Nothing was printed. Let the printer \"zentrova-raw\" "
                           "accept jobs again, or choose another default printer, then press "
                           "Print again."),
            texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok);
        press.Click();
    }
    // Taken after the failed press and once the queue accepts again, so that just the second
    // click's job is counted.
    const int before = NewestJobId(MainServer());
    press.Click();

    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(KeptDocument(MainServer(), jobs[0].id), VisaOrderDocument());
    QCOMPARE(press.view.CancelCaption(), texts::kCloseCaption);
    QCOMPARE(press.view.Banners().size(), 1);  // the failed press took its own back
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void PrintCommandCupsTest::failureBoxIsARealMessageBox() {
    UseServer(NoServerSocket());
    StepLog log;
    FakeOrderFormView view(log, VisaOrder(FreeEdition()),
                           HandWorked(FreeEdition()).visaOrderTotals);
    view.Window()->show();
    CupsPrintService printer;
    zentrova::platform::QtMessageBoxService boxes;
    FixedClock clock{kPrintDay};
    PrintCommand command{FreeEdition(), view, printer, boxes, clock};

    // Set inside the handler and checked afterwards, since the hourglass is gone once Click() has
    // returned.
    bool hourglassWhileOpen = false;
    {
        // Click() does not return until the box is closed, so what answers it has to be in place
        // beforehand. The handler runs while the box is open and then presses OK.
        ExpectedDialog expected([&](QDialog& box) {
            hourglassWhileOpen = PointerIsHourglass();
            ExpectedDialog::Click(QMessageBox::Ok)(box);
        });
        command.Click();
        QCOMPARE(expected.Appeared(), 1);
        const ExpectedDialog::Seen& seen = expected.Dialogs().front();
        QCOMPARE(seen.title, texts::kPrintFailureTitle);
        QCOMPARE(seen.text,
                 QStringLiteral("The print service cannot be reached (CUPS at %1), so nothing was "
                                "printed. Check that the printing system of this computer is "
                                "running, then press Print again.")
                     .arg(NoServerSocket()));
        QCOMPARE(seen.parent.data(), view.Window());
        QCOMPARE(int(seen.buttons), int(QMessageBox::Ok));
        // MessageBoxKind::OkExclamation becomes a Qt box with the Warning icon and a single OK
        // button.
        QCOMPARE(int(seen.icon), int(QMessageBox::Warning));
    }
    QVERIFY(hourglassWhileOpen);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(view.CancelCaption(), texts::kCancelCaption);
}

// Gives the test a QApplication, which the widgets and message boxes need. The test function
// defined below it is still run, because Qt Test finds the slots through the class declaration.
QTEST_MAIN(PrintCommandCupsTest)
// The real loader's words on a libcups that is not there reach the buyer's box as they were said.
void PrintCommandCupsTest::missingLibcupsIsToldInTheLoadersWords() {
    StepLog log;
    FakeOrderFormView view(log, VisaOrder(FreeEdition()),
                           HandWorked(FreeEdition()).visaOrderTotals);
    // The library is named here and loaded at run time. Constructing the service with a name that
    // cannot be loaded does not fail; the trouble is told by the box on Click().
    CupsPrintService printer("libzentrova-no-such-cups.so.2");
    ScriptedMessageBox boxes;
    FixedClock clock{kPrintDay};
    PrintCommand command{FreeEdition(), view, printer, boxes, clock};
    boxes.Expect(
        QStringLiteral("The printing system of this computer (CUPS, Debian package libcups2) is "
                       "not installed, so nothing was printed. Loading it said: "
                       "libzentrova-no-such-cups.so.2: cannot open shared object file: No such "
                       "file or directory. Install it, then press Print again."),
        texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok);
    command.Click();
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QVERIFY(view.CardMarksVisible());
}

#include "PrintCommandCupsTest.moc"
