// The Print command against a recording window and print service.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/OrderFormDocument.h"
#include "platform/WorkBesideTheWindows.h"
#include "print/PrintCommand.h"
#include "tests/print/FakeOrderFormView.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/RecordingPrintService.h"
#include "tests/print/StepLog.h"
#include "tests/support/Editions.h"
#include "tests/support/FixedClock.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"

using zentrova::OrderDetails;
using zentrova::OrderTotals;
using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::print::PrintCommand;
using zentrova::print::PrintFailureFacts;
using zentrova::print::PrintFailureReason;
using zentrova::print::UnfinishedJob;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

// Presses Print on a command wired to fakes and checks what it did. The view and the printer write
// their calls into one shared log, so a test can compare the order of steps across both, while the
// message box script holds the failure texts that must appear. A successful press hides the card
// marks, shows the banner, reads the order, sends it line by line, and only then changes Cancel to
// Close and confirms. Failure tests arm a step before the press and check how much of this is
// undone. The metatype declaration lets whole failure facts travel as a column of a Qt Test table.
Q_DECLARE_METATYPE(PrintFailureFacts)

namespace {

// The log entry has a prefix that the view's own list of banners lacks: twoPressesSendTwoDocuments
// compares the same text, size and colour without "DrawBanner ".
const QString kBannerStep = QStringLiteral("DrawBanner ") + texts::kBanner + " 18pt #ffffff";

// One press of Print in an edition with everything it works on.
struct Press {
    // The three defaults belong together, all made from the free edition. A test that passes
    // another edition must also pass details and totals that suit it, as
    // amountsPrintAsTheWindowShowsThem does.
    explicit Press(OrderDetails details = VisaOrder(FreeEdition()),
                   OrderTotals totals = HandWorked(FreeEdition()).visaOrderTotals,
                   const zentrova::Edition& edition = FreeEdition())
        : view(log, std::move(details), std::move(totals)),
          printer(log),
          command(edition, view, printer, boxes, clock) {}

    void Click() { command.Click(); }

    // Members are built in the order they are declared, so the log must stay above the view and
    // the printer, which are given it in their constructors.
    StepLog log;
    FakeOrderFormView view;
    RecordingPrintService printer;
    ScriptedMessageBox boxes;
    // With this day the form's title line ends in "12-22-26", which the expected texts below spell
    // out.
    FixedClock clock{kPrintDay};
    // Stays last because its constructor is handed the view, printer, boxes and clock above, which
    // must exist by then.
    PrintCommand command;
};

// The calls that send these lines: a text on its line unless the line is empty, then the end
// of the line.
QStringList SendingSteps(const std::vector<std::string>& lines) {
    QStringList steps;
    for (const std::string& line : lines) {
        // An empty line sends no text, so {"", "A"} gives EndLine, PrintText A, EndLine. The form
        // itself begins with such an empty line.
        if (!line.empty()) steps << QStringLiteral("PrintText ") + QString::fromStdString(line);
        steps << QStringLiteral("EndLine");
    }
    return steps;
}

// Only text here: it goes into the failure facts and must come back in the box text. The recording
// printer opens no connection to it.
const QString kSocket = QStringLiteral("/run/cups/cups.sock");

// Mind the order: this helper takes what was said before the destination, while the constructor of
// the facts takes the destination first. Without the last two arguments the facts describe a
// failure that left no job behind.
PrintFailureFacts Failure(PrintFailureReason reason, QString said = {}, QString destination = {},
                          UnfinishedJob job = UnfinishedJob::None, int jobId = 0) {
    PrintFailureFacts facts(reason, kSocket, std::move(destination), std::move(said));
    facts.job = job;
    facts.jobId = jobId;
    return facts;
}

// The complete box text for a failure with nothing but its reason and the socket. Several tests
// expect it, so a change of wording in the program is followed here once.
QString UnreachableText() {
    return QStringLiteral(
               "The print service cannot be reached (CUPS at %1), so nothing was printed. Check "
               "that the printing system of this computer is running, then press Print again.")
        .arg(kSocket);
}

QList<QByteArray> DocumentLines(const QByteArray& document) {
    QList<QByteArray> lines = document.split('\n');
    // A document that ends in a newline splits into one empty piece too many: "\nA\n" gives "",
    // "A", "". Only that last piece is dropped, so empty lines that belong to the form still count
    // in the line numbers.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

}  // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name; that slot then runs once for each row. The tests build their own
// fakes, so no log or failure carries over. The override cursor, however, belongs to the whole
// application, which is why most tests end by checking that none is left.
class PrintCommandTest : public QObject {
    Q_OBJECT
  private slots:
    void stepsRunInOrderUnderTheHourglass();
    void documentIsTheOrderOfTheWindowWithTodaysDate_data();
    void documentIsTheOrderOfTheWindowWithTodaysDate();
    void amountsPrintAsTheWindowShowsThem_data();
    void amountsPrintAsTheWindowShowsThem();
    void eachReasonGivesItsBoxText_data();
    void eachReasonGivesItsBoxText();
    void failureShowsTheBoxAndStopsTheCommand_data();
    void failureShowsTheBoxAndStopsTheCommand();
    void failureAfterASuccessfulPrintKeepsClose();
    void printWorksAgainAfterAFailure();
    void twoPressesSendTwoDocuments();
    void failureOnThePrintThreadShowsTheBox();
};

// Covers the full course of a press that succeeds: the calls and their order, then the state they
// leave in the window.
void PrintCommandTest::stepsRunInOrderUnderTheHourglass() {
    Press press;
    press.Click();

    const std::vector<std::string> lines = VisaOrderForm(FreeEdition());
    // The list is compared whole, so an extra, missing or moved step fails. PaintNow stands before
    // the order is read and sent, so the banner is painted before the sending starts. Focus,
    // caption and confirmation stand after EndDocument, because they tell the user that the order
    // went out.
    const QStringList expected =
        QStringList{QStringLiteral("HideCardMarks"), kBannerStep, QStringLiteral("PaintNow"),
                    QStringLiteral("TakeOrderDetails"), QStringLiteral("TakeOrderTotals")} +
        SendingSteps(lines) +
        QStringList{QStringLiteral("EndDocument"), QStringLiteral("FocusCancel"),
                    QStringLiteral("SetCancelCaption &Close"), QStringLiteral("ConfirmPrinted")};
    QCOMPARE(press.log.Names(), expected);
    // The log notes with each step whether the hourglass was up. It has to cover the first step
    // and the last, not just the sending.
    for (const StepLog::Step& step : press.log.Steps()) {
        QVERIFY2(step.hourglass, qPrintable(step.what));
    }
    QVERIFY(!press.view.CardMarksVisible());
    QVERIFY(press.view.CancelHasFocus());
    QCOMPARE(press.view.CancelCaption(), texts::kCloseCaption);
    // Override cursors stack in Qt, so this is null only if each one set during the press was also
    // restored.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(press.boxes.Asked().empty());
}

void PrintCommandTest::documentIsTheOrderOfTheWindowWithTodaysDate_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("date");
    QTest::newRow("22 December 2026") << 2026 << 12 << 22 << QByteArray("12-22-26");
    // A day above 12 shows that month and day are not swapped, the month shows the leading zero,
    // and 1998 shows that the year is cut to two digits.
    QTest::newRow("13 March 1998") << 1998 << 3 << 13 << QByteArray("03-13-98");
}

void PrintCommandTest::documentIsTheOrderOfTheWindowWithTodaysDate() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, date);
    // Braces do not allow a narrowing conversion from int, and the table has int columns, so month
    // and day are cast.
    const zentrova::CalendarDate today{year, unsigned(month), unsigned(day)};
    Press press;
    // The clock is set after the command was built. The 13 March row passes only if the date is
    // read during the press and not in the constructor.
    press.clock.Set(today);
    press.Click();

    // QCOMPARE leaves the test when it fails, so the index on the next line is reached only if
    // there is a document.
    QCOMPARE(press.printer.Documents().size(), size_t(1));
    const QByteArray& document = press.printer.Documents()[0];
    QCOMPARE(document, DocumentBytes(VisaOrderForm(FreeEdition(), date.toStdString())));
    const QList<QByteArray> lines = DocumentLines(document);
    QCOMPARE(lines.size(), 55);
    QCOMPARE(lines[0], QByteArray());  // the job begins with an empty line
    QCOMPARE(lines[1], QByteArray(15, ' ') + "Zentrova! SINGLE USER ORDER FORM  " + date);
    // contains() compares whole lines, so this also says that nothing else stands on the line of
    // the card number.
    QVERIFY(lines.contains(QByteArray(18, ' ') + "Card Number:" + QByteArray(10, ' ') +
                           "4111 1111 1111 1111"));
    // The document is UTF-8: ë is sent as C3 AB and ü as C3 BC. A hex escape in a literal runs on
    // while hex digits follow, so take care when changing the letters after one.
    QVERIFY(lines.contains(QByteArray(18, ' ') + "Zo\xc3\xab M\xc3\xbcller"));
}

// Two rows for each edition, one with empty labels and one with labels that do not fit together.
// The fixed parts of the lines are built once and the row adds its amounts at the end.
void PrintCommandTest::amountsPrintAsTheWindowShowsThem_data() {
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("amountLines");
    const QByteArray quantity = QByteArray(10, ' ') + "Quantity: ";
    const QByteArray source = QByteArray(10, ' ') + "Source Code " + QByteArray(39, '-');
    const QByteArray total = QByteArray(10, ' ') + "TOTAL " + QByteArray(44, '-') + "   ";
    // Price and tax rate are part of the printed wording and follow the edition, so they appear
    // even where the amounts are empty.
    for (const bool priced : {false, true}) {
        const char* edition = priced ? "priced edition" : "free edition";
        const QByteArray perCopy = priced ? " copies at $19.95 (U.S.) per copy ------    "
                                          : " copies at $0.00 (U.S.) per copy ------    ";
        const QByteArray tax = QByteArray(12, ' ') + "New York State residents add " +
                               (priced ? "6.25" : "8.00") + "% sales tax ----";
        // Never computed: the copies field was never left, so all four labels are empty.
        QTest::addRow("never computed, %s", edition)
            << priced << QString() << QStringList{"", "", "", ""}
            << QStringList{quantity + perCopy, tax, source, total};
        // Whatever the labels hold is printed; nothing is recomputed from the copies.
        QTest::addRow("as the labels stand, %s", edition)
            << priced << QStringLiteral("3") << QStringList{"$1,234.50", "", "    25.00", "$9.99"}
            << QStringList{quantity + "3" + perCopy + "$1,234.50", tax, source + "    25.00",
                           total + "$9.99"};
    }
}

void PrintCommandTest::amountsPrintAsTheWindowShowsThem() {
    QFETCH(bool, priced);
    QFETCH(QString, copies);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, amountLines);
    const zentrova::Edition& edition = priced ? PricedEdition() : FreeEdition();
    OrderDetails order = VisaOrder(edition);
    // The copies are printed as typed. An empty field leaves "Quantity:" followed by two spaces
    // and "copies", with no 0 or 1 put in its place.
    order.Text1 = copies.toStdString();
    // The order is quantity, tax, source code, total. In the second row 3 copies at $19.95 would
    // make $59.85, yet $1,234.50 must be printed, and $9.99 as the total.
    const OrderTotals totals{amounts[0].toStdString(), amounts[1].toStdString(),
                             amounts[2].toStdString(), amounts[3].toStdString()};
    Press press(order, totals, edition);
    press.Click();

    QCOMPARE(press.printer.Documents().size(), size_t(1));
    const QList<QByteArray> lines = DocumentLines(press.printer.Documents()[0]);
    QCOMPARE(QString::fromUtf8(lines[15]), amountLines[0]);
    QCOMPARE(QString::fromUtf8(lines[16]), amountLines[1]);
    QCOMPARE(QString::fromUtf8(lines[17]), amountLines[2]);
    QCOMPARE(QString::fromUtf8(lines[19]), amountLines[3]);
}

void PrintCommandTest::eachReasonGivesItsBoxText_data() {
    QTest::addColumn<PrintFailureFacts>("failure");
    QTest::addColumn<QString>("text");
    const QString queue = QStringLiteral("office");
    // Shared by the two kinds of text that send the user to the printing system; it fills %2 where
    // a row has one.
    const QString checkService = QStringLiteral(
        "Check that the printing system of this computer is running, then press Print again.");

    // The loader's words name the file or function, for whoever installs the package.
    QTest::newRow("printing system missing")
        << Failure(PrintFailureReason::PrintingSystemMissing, "libcups.so.2: cannot open.")
        << QStringLiteral(
               "The printing system of this computer (CUPS, Debian package libcups2) is not "
               "installed, so nothing was printed. Loading it said: libcups.so.2: cannot open. "
               "Install it, then press Print again.");
    // With no words from the loader the whole "Loading it said" sentence goes, not just its end.
    QTest::newRow("printing system missing, the loader silent")
        << Failure(PrintFailureReason::PrintingSystemMissing)
        << QStringLiteral(
               "The printing system of this computer (CUPS, Debian package libcups2) is not "
               "installed, so nothing was printed. Install it, then press Print again.");
    QTest::newRow("printing system incomplete")
        << Failure(PrintFailureReason::PrintingSystemIncomplete, "libcups.so.2 lacks httpGetFd.")
        << QStringLiteral(
               "The printing system of this computer (CUPS, Debian package libcups2) is too old "
               "or incomplete, so nothing was printed. Loading it said: libcups.so.2 lacks "
               "httpGetFd. Install libcups2 2.4 or later, then press Print again.");
    // Here the box says nothing of a printer or a job, since the facts hold neither.
    QTest::newRow("unreachable") << Failure(PrintFailureReason::Unreachable) << UnreachableText();
    // libcups says "No default destination" after its own timeout too: never said here.
    QTest::newRow("not answering")
        << Failure(PrintFailureReason::NotAnswering, "No default destination.")
        << QStringLiteral(
               "The print service (CUPS at %1) does not answer, so nothing was "
               "printed. %2")
               .arg(kSocket, checkService);
    // For the same reason the text now depends on what became of the job. This row and the next
    // two differ only in that state, and each must tell the user something different about the
    // paper that may come.
    QTest::newRow("not answering after the job was made, cancelled")
        << Failure(PrintFailureReason::NotAnswering, {}, queue, UnfinishedJob::Cancelled, 7)
        << QStringLiteral(
               "The print service (CUPS at %1) stopped answering while the order form "
               "was sent to the printer \"office\". The print job was cancelled, so "
               "nothing was printed. %2")
               .arg(kSocket, checkService);
    QTest::newRow("not answering after the job was made, incomplete job may wait")
        << Failure(PrintFailureReason::NotAnswering, {}, queue, UnfinishedJob::WaitsIncomplete, 7)
        << QStringLiteral(
               "The print service (CUPS at %1) stopped answering while the order form "
               "was sent to the printer \"office\". The print job never arrived whole, "
               "so nothing was printed; it may stay queued, incomplete, until the next "
               "print cancels it. %2")
               .arg(kSocket, checkService);
    // The only row whose text does not say that nothing was printed. The form may still come out,
    // so the user is sent to the queue first; pressing Print at once could give two copies.
    QTest::newRow("not answering after the whole document went out")
        << Failure(PrintFailureReason::NotAnswering, {}, queue, UnfinishedJob::MayPrint, 7)
        << QStringLiteral(
               "The print service (CUPS at %1) stopped answering while the order form "
               "was sent to the printer \"office\". The print service could not be "
               "told to cancel the print job, so the order form may still "
               "be queued and print later. Look at the printer's queue before "
               "pressing Print again.")
               .arg(kSocket);
    QTest::newRow("no default destination")
        << Failure(PrintFailureReason::NoDefaultDestination, "No default destination.")
        << QStringLiteral(
               "The default printer cannot be found: No default destination. Nothing "
               "was printed. Choose a default printer in the printer settings of this "
               "computer, then press Print again.");
    // Shares its sentence with the row above; only the words passed in as said differ.
    QTest::newRow("destination missing")
        << Failure(PrintFailureReason::DestinationMissing,
                   "LPDEST environment variable names default destination that does not exist.")
        << QStringLiteral(
               "The default printer cannot be found: LPDEST environment variable names "
               "default destination that does not exist. Nothing was printed. Choose a "
               "default printer in the printer settings of this computer, then press "
               "Print again.");
    PrintFailureFacts rejecting = Failure(PrintFailureReason::NotAcceptingJobs,
                                          "Destination \"office\" is not accepting jobs.", queue);
    // Set by hand because Failure() has no parameter for it. The box adds it as "Reason given:"
    // after the service's own sentence.
    rejecting.stateReason = QStringLiteral("Out of paper.");
    QTest::newRow("not accepting jobs")
        << rejecting
        << QStringLiteral(
               "Destination \"office\" is not accepting jobs. Reason given: Out of "
               "paper. Nothing was printed. Let the printer \"office\" accept jobs "
               "again, or choose another default printer, then press Print again.");
    // No job was made, so the box says that the printer refused the form. The next row has the
    // same reason with a cancelled job, and there the box says that sending failed.
    QTest::newRow("job refused")
        << Failure(PrintFailureReason::FailedWhileSending, "Forbidden.", queue)
        << QStringLiteral(
               "The printer \"office\" refused the order form: Forbidden. Nothing was "
               "printed. Press Print again.");
    QTest::newRow("failed while sending, cancelled")
        << Failure(PrintFailureReason::FailedWhileSending, "Request Entity Too Large.", queue,
                   UnfinishedJob::Cancelled, 7)
        << QStringLiteral(
               "Sending the order form to the printer \"office\" failed: Request "
               "Entity Too Large. The print job was cancelled, so nothing was "
               "printed. Press Print again.");
    // Nothing was said by the service, so the box has to bring its own words for what went wrong.
    QTest::newRow("not confirmed, the job gone with the server")
        << Failure(PrintFailureReason::NotConfirmed, {}, queue, UnfinishedJob::Gone, 7)
        << QStringLiteral(
               "Sending the order form to the printer \"office\" failed: The "
               "connection to the print service broke off before it confirmed the "
               "job. The print job never arrived whole, so nothing was printed. Press "
               "Print again.");
}

void PrintCommandTest::eachReasonGivesItsBoxText() {
    QFETCH(PrintFailureFacts, failure);
    QFETCH(QString, text);
    Press press;
    // The failure comes at the end of the document for each row, whatever its reason. That is
    // enough because the text is built from the facts and not from the step that failed.
    press.printer.FailAt(QStringLiteral("EndDocument"), 1, failure);
    press.boxes.Expect(text, texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                       MessageBoxResult::Ok);
    press.Click();
    // An expected box that never came would otherwise go unnoticed here, so the boxes really asked
    // are counted too.
    QCOMPARE(press.boxes.Asked().size(), size_t(1));
    QCOMPARE(press.boxes.Asked()[0].icon, QMessageBox::Warning);
    QCOMPARE(press.boxes.Asked()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// A row arms either the printer or the window, and leaves the other step name empty. The last
// column is the log entry that must come right before the box.
void PrintCommandTest::failureShowsTheBoxAndStopsTheCommand_data() {
    QTest::addColumn<QString>("printerStep");  // empty: the window fails
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("windowStep");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("failingStep");

    QTest::newRow("printer fails at the end of document")
        << "EndDocument" << 1 << QString() << UnreachableText() << "EndDocument";
    // The form opens with an empty line, so one EndLine has already been logged when the first
    // text fails.
    QTest::newRow("printer fails on the first text")
        << "PrintText" << 1 << QString() << UnreachableText()
        << QStringLiteral("PrintText ") + QString(15, ' ') +
               "Zentrova! SINGLE USER ORDER FORM  12-22-26";
    QTest::newRow("printer fails ending the tenth line")
        << "EndLine" << 10 << QString() << UnreachableText() << "EndLine";
    // This step comes after EndDocument, so the order has already gone out. The occurrence of 0 is
    // not used, and the box shows the window's own words.
    QTest::newRow("window fails giving Cancel the focus") << QString() << 0 << "FocusCancel"
                                                          << "The window is gone."
                                                          << "FocusCancel";
}

// Looks at the window twice, while the box is open and after the press, because the thanks are
// taken back only once the box is closed.
void PrintCommandTest::failureShowsTheBoxAndStopsTheCommand() {
    QFETCH(QString, printerStep);
    QFETCH(int, occurrence);
    QFETCH(QString, windowStep);
    QFETCH(QString, description);
    QFETCH(QString, failingStep);
    Press press;
    if (!printerStep.isEmpty())
        press.printer.FailAt(printerStep, occurrence, Failure(PrintFailureReason::Unreachable));
    if (!windowStep.isEmpty()) press.view.FailAt(windowStep, description);

    // Stays at -1 if the box never opens; the check for a value above 0 further down then stops
    // the test before it is used as an index.
    int stepsWhenShown = -1;
    press.boxes.Expect(description, texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                       MessageBoxResult::Ok, [&](const AskedMessageBox&) {
                           // Splits the log into steps before and after the box. A failing check
                           // in this lambda is recorded but leaves only the lambda, so the press
                           // goes on.
                           stepsWhenShown = int(press.log.Steps().size());
                           QVERIFY(PointerIsHourglass());
                           QVERIFY(!press.view.CardMarksVisible());
                           QCOMPARE(press.view.Banners().size(), 1);
                           QCOMPARE(press.view.CancelCaption(), texts::kCancelCaption);
                       });
    press.Click();

    QCOMPARE(press.boxes.Asked().size(), size_t(1));
    QCOMPARE(press.boxes.Asked()[0].parent.data(), press.view.Window());
    // The failing step was the last one before the box: nothing after it ran, not even the end
    // of document. After the box, a press that sent nothing takes its thanks back; one whose
    // document went out keeps them.
    QVERIFY(stepsWhenShown > 0);
    // A failed step is logged too, so it is the last one counted. For the first text that is five
    // window steps, one EndLine and the text: 7 steps, index 6.
    QCOMPARE(press.log.Steps()[size_t(stepsWhenShown) - 1].what, failingStep);
    const QStringList afterTheBox = press.log.Names().mid(stepsWhenShown);
    // A window failure in this table happens after the document was sent, while each printer
    // failure happens before it was complete.
    const bool sent = !windowStep.isEmpty();
    const QStringList takenBack{QStringLiteral("RemoveLastBanner"),
                                QStringLiteral("ShowCardMarks")};
    QCOMPARE(afterTheBox, sent ? QStringList() : takenBack);
    QCOMPARE(press.view.CardMarksVisible(), !sent);
    QCOMPARE(press.view.Banners().size(), sent ? 1 : 0);
    QVERIFY(!press.log.Names().contains(QStringLiteral("SetCancelCaption &Close")));
    QVERIFY(!press.log.Names().contains(QStringLiteral("ConfirmPrinted")));  // not thanked
    QCOMPARE(press.view.CancelCaption(), texts::kCancelCaption);
    // Left out for the window row, whose document did go out.
    if (windowStep.isEmpty()) {
        QVERIFY(press.printer.Documents().empty());
        QVERIFY(!press.view.CancelHasFocus());
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void PrintCommandTest::failureAfterASuccessfulPrintKeepsClose() {
    Press press;
    press.Click();
    QCOMPARE(press.view.CancelCaption(), texts::kCloseCaption);

    // The count of 1 starts here. The first press has already ended a document, and it is the next
    // one that has to fail.
    press.printer.FailAt(QStringLiteral("EndDocument"), 1,
                         Failure(PrintFailureReason::Unreachable));
    press.boxes.Expect(UnreachableText(), texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                       MessageBoxResult::Ok);
    press.Click();

    QCOMPARE(press.view.CancelCaption(), texts::kCloseCaption);
    // One entry for two presses: the failed press neither sets the caption again nor puts the old
    // one back.
    QCOMPARE(press.log.Names().count(QStringLiteral("SetCancelCaption &Close")), 1);
    QCOMPARE(press.log.Names().count(QStringLiteral("ConfirmPrinted")), 1);
    // The failed press takes its own banner back; the first order was printed, so its banner
    // stays and the card marks stay hidden.
    QCOMPARE(press.view.Banners().size(), 1);
    QVERIFY(!press.view.CardMarksVisible());
    QCOMPARE(press.printer.Documents().size(), size_t(1));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// The armed failure is used up by the first press, so the second runs through without any change
// to the setup.
void PrintCommandTest::printWorksAgainAfterAFailure() {
    Press press;
    press.printer.FailAt(QStringLiteral("EndDocument"), 1,
                         Failure(PrintFailureReason::Unreachable));
    press.boxes.Expect(UnreachableText(), texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                       MessageBoxResult::Ok);
    press.Click();
    QVERIFY(press.printer.Documents().empty());
    QVERIFY(press.view.CardMarksVisible());
    QVERIFY(press.view.Banners().isEmpty());

    press.Click();
    QCOMPARE(press.printer.Documents().size(), size_t(1));
    QVERIFY(!press.view.CardMarksVisible());
    QCOMPARE(press.view.Banners().size(), 1);
    // The whole document is compared to show that no lines of the failed press are left at its
    // start.
    QCOMPARE(press.printer.Documents()[0], DocumentBytes(VisaOrderForm(FreeEdition())));
    QCOMPARE(press.view.CancelCaption(), texts::kCloseCaption);
    QVERIFY(press.view.CancelHasFocus());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A printed order does not block the next press: the same form goes out again in full.
void PrintCommandTest::twoPressesSendTwoDocuments() {
    Press press;
    press.Click();
    press.Click();

    const QByteArray expected = DocumentBytes(VisaOrderForm(FreeEdition()));
    QCOMPARE(press.printer.Documents().size(), size_t(2));
    QCOMPARE(press.printer.Documents()[0], expected);
    QCOMPARE(press.printer.Documents()[1], expected);
    // One banner for each press, as nothing was taken back. The outer parentheses keep the macro
    // from splitting the list at its comma.
    QCOMPARE(press.view.Banners(),
             (QStringList{texts::kBanner + " 18pt #ffffff", texts::kBanner + " 18pt #ffffff"}));
    QCOMPARE(press.log.Names().count(QStringLiteral("EndDocument")), 2);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A print service that talks on its own thread, as the CUPS one does, and fails there with
// something other than a printer failure.
class FailingOnItsThread final : public zentrova::print::PrintService {
  public:
    // Accepts the text without effect, so the command gets through the whole form and meets the
    // failure only at the end of the document.
    void PrintText(const std::string& /*text*/) override {}
    void EndLine() override {}
    void EndDocument() override {
        // The error is thrown inside the work and has to come out of this call on the caller's
        // side, or the command could not show it.
        zentrova::platform::WorkBesideTheWindows(
            [] { throw std::runtime_error("Out of memory while sending the order form."); },
            std::chrono::seconds(10));
    }
};

// Built by hand because Press always holds the recording printer. The order of declarations
// matters here for the same reason as there.
void PrintCommandTest::failureOnThePrintThreadShowsTheBox() {
    StepLog log;
    FakeOrderFormView view(log, VisaOrder(FreeEdition()),
                           HandWorked(FreeEdition()).visaOrderTotals);
    FailingOnItsThread printer;
    ScriptedMessageBox boxes;
    FixedClock clock{kPrintDay};
    PrintCommand command{FreeEdition(), view, printer, boxes, clock};
    // The box must show the exception's own message and nothing else, since such an error carries
    // no reason or printer to build a text from.
    boxes.Expect(QStringLiteral("Out of memory while sending the order form."),
                 texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok);
    command.Click();
    QCOMPARE(boxes.Asked().size(), size_t(1));
    // An error of another type is handled like a printer failure before the document went out:
    // Cancel keeps its caption and the card marks return.
    QCOMPARE(view.CancelCaption(), texts::kCancelCaption);
    QVERIFY(view.CardMarksVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Supplies main() and the application object, without which there would be no cursor to check. The
// moc output is included below it because the Q_OBJECT class is declared in this source and not in
// a header.
QTEST_MAIN(PrintCommandTest)
#include "PrintCommandTest.moc"
