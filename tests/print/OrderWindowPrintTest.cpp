// A whole order typed into the real order window and printed through the real CUPS service
// on the private print server.
#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include <cups/cups.h>

#include "app/OrderProgram.h"
#include "platform/SystemClock.h"
#include "print/cups/CupsPrintService.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/StepLog.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TotalsQuestions.h"
#include "tests/support/WindowDriving.h"
#include "ui/controls/PictureBox.h"
#include "ui/order/OrderWindow.h"

using zentrova::OrderTotals;
using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::print::CupsPrintService;
using zentrova::ui::OrderWindow;
using zentrova::ui::PictureBox;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

namespace {

// The program of an edition on the real print service and clock, with scripted message boxes.
struct OrderPrinting {
    // The boxes, printer and clock are handed to the program while it is being constructed, and a
    // test goes on scripting the same boxes afterwards. Start() comes last, when window already
    // refers to the program's order window.
    explicit OrderPrinting(const zentrova::Edition& edition = FreeEdition())
        : program(edition, boxes, clock, printer) {
        program.Start();
    }

    // These three stand above program for the sake of lifetime: members are built in the order of
    // declaration and destroyed in reverse, so the program finds its services ready and is gone
    // before they are.
    ScriptedMessageBox boxes;
    CupsPrintService printer;
    zentrova::platform::SystemClock clock;
    zentrova::app::OrderProgram program;
    // Must stay below program, since its initialiser calls program.Window(). It is a reference and
    // owns nothing, so it is good only as long as this object lives.
    OrderWindow& window = program.Window();
};

}  // namespace

class OrderWindowPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void wholeVisaOrderTypedAndPrinted_data();
    void wholeVisaOrderTypedAndPrinted();
    void answersAndPaymentPrintAsChosen_data();
    void answersAndPaymentPrintAsChosen();
    void rejectingQueueShowsTheBoxAndPrintWorksAfterwards();
};

void OrderWindowPrintTest::init() {
    UseServer(MainServer().socket);
    // libcups takes LPDEST, and after it PRINTER, ahead of the server's default queue. Left over
    // from the shell that started the test, either could name a queue that the private server does
    // not have.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void OrderWindowPrintTest::wholeVisaOrderTypedAndPrinted_data() {
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QByteArrayList>("feeLines");  // lines 16 to 20, worked out by hand
    // In the source code line the amount follows a fixed gap of four spaces and is not
    // right-aligned: 25.00 ends in column 70, under the last dash, and 7.50 one column earlier.
    // Another amount in a row must not change the spaces before it.
    const QByteArray rule = QByteArray(64, ' ') + QByteArray(6, '-');
    const QByteArray source = QByteArray(10, ' ') + "Source Code " + QByteArray(39, '-');
    const QByteArray total = QByteArray(10, ' ') + "TOTAL " + QByteArray(44, '-') + "   ";
    // The copies are free, the source code is not: 3 x 0.00 is 0.00, the tax on it 0.00, and the
    // 25.00 for the source code makes up the total.
    QTest::newRow("free edition") << false
                                  << QByteArrayList{
                                         QByteArray(10, ' ') +
                                             "Quantity: 3 copies at $0.00 (U.S.) per copy ------"
                                             "    $0.00",
                                         QByteArray(12, ' ') +
                                             "New York State residents add 8.00% sales tax ----"
                                             "    0.00",
                                         source + "    25.00", rule, total + "$25.00"};
    // 3 x 19.95 = 59.85; 6.25% of it 3.740625, 3.74; 59.85 + 3.74 + 7.50 = 71.09.
    QTest::newRow("priced edition")
        << true
        << QByteArrayList{QByteArray(10, ' ') +
                              "Quantity: 3 copies at $19.95 (U.S.) per copy "
                              "------    $59.85",
                          QByteArray(12, ' ') +
                              "New York State residents add 6.25% sales tax ----"
                              "    3.74",
                          source + "    7.50", rule, total + "$71.09"};
}

// Fills in the order by key presses, prints it twice and compares the documents kept by the server
// with the sample form of the same order. The texts typed here must therefore match those of
// VisaOrder(), Original excepted.
void OrderWindowPrintTest::wholeVisaOrderTypedAndPrinted() {
    QFETCH(bool, priced);
    QFETCH(QByteArrayList, feeLines);
    const zentrova::Edition& edition = priced ? PricedEdition() : FreeEdition();
    OrderPrinting program(edition);
    OrderWindow& window = program.window;
    // Key presses go to the widget that has the focus, and a widget has it only in the active
    // window, so typing cannot start earlier.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(FocusedName(), QStringLiteral("Company"));

    const auto typeInto = [](const char* field, const char* text) {
        QVERIFY2(TabTo(QLatin1String(field)), field);
        Type(QString::fromUtf8(text));
    };
    typeInto("Company", "Acme Widgets");
    typeInto("FirstName", "Zoë");
    typeInto("LastName", "Müller");
    typeInto("CompuserveMem", "zoe@example.com");
    typeInto("Address", "12 Harbour Street");
    typeInto("City", "Albany");
    typeInto("State", "NY");
    typeInto("Zip", "12207");
    typeInto("DayPhone", "518 555 0100");
    typeInto("FaxPhone", "518 555 0101");
    QVERIFY(TabTo(QStringLiteral("Option1")));
    Press(Qt::Key_Space);

    // Leaving the number of copies asks the two questions.
    ExpectTotalsQuestions(program.boxes, true, true);
    typeInto("Text1", "3");
    // The questions come while this key press is handled, so both answers are scripted beforehand
    // and both boxes are counted as soon as Press returns.
    Press(Qt::Key_Tab);
    QCOMPARE(program.boxes.Asked().size(), size_t(2));

    QVERIFY(TabTo(QStringLiteral("Option4(0)")));
    Press(Qt::Key_Right);  // VISA stands to the right of Check
    // The number in the name is not the place on the form: the button to the right of index 0 has
    // index 2. Index 1 is Other and index 3 MasterCard, as the payment rows further down show.
    QCOMPARE(FocusedName(), QStringLiteral("Option4(2)"));
    Press(Qt::Key_Space);
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("Option4(2)"))->isChecked());
    // The card comes after the payment, because CardNum is enabled for a card and disabled for
    // Other, and the Tab key passes over a disabled box.
    typeInto("CardName", "ZOE MULLER");
    typeInto("CardNum", "4111 1111 1111 1111");
    typeInto("CardExp", "09/29");
    typeInto("Original", "Seen at the trade fair");
    typeInto("Comments1", "Please send the manual too.");

    // The server keeps the jobs of earlier tests, so the new ones are told apart by ids above this
    // one.
    const int before = NewestJobId(MainServer());
    Press(Qt::Key_Return);  // Enter in a text box presses Print

    // VisaOrder()'s form, but for the note typed into Original and today's date.
    std::vector<std::string> lines = VisaOrderForm(
        edition, QDate::currentDate().toString(QStringLiteral("MM-dd-yy")).toStdString());
    QCOMPARE(lines.size(), size_t(55));
    const std::string note =
        std::string(10, ' ') + "For Credit Card orders, Visit " + edition.Texts.ServiceWebAddress;
    QCOMPARE(lines[42], note);
    lines[42] = std::string(10, ' ') + "Seen at the trade fair";
    std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    const QByteArray document = KeptDocument(MainServer(), jobs[0].id);
    QCOMPARE(document, DocumentBytes(lines));
    const QByteArrayList printed = document.split('\n');
    QCOMPARE(printed.mid(15, 5), feeLines);
    QVERIFY(
        document.contains(QByteArray(21, ' ') + "VISA Payment" + QByteArray(33, ' ') + "( X )\n"));
    QVERIFY(document.contains(QByteArray(18, ' ') + "Card Number:" + QByteArray(10, ' ') +
                              "4111 1111 1111 1111\n"));

    auto* picture1 = window.findChild<PictureBox*>(QStringLiteral("Picture1"));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("Cancel"));
    QVERIFY(!window.findChild<PictureBox*>(QStringLiteral("Picture2"))->isVisible());
    QCOMPARE(picture1->DrawnTexts(), QStringList{texts::kBanner});
    const int firstBannerEnd = picture1->TextPositionY();
    QCOMPARE(cancel->text(), texts::kCloseCaption);
    QCOMPARE(FocusedName(), QStringLiteral("Cancel"));
    // A null override cursor means that the hourglass set for the print has been taken off again.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // Alt+P prints again: a second job, and the banner one line lower. The access key's click
    // comes on the button's own timer: wait for the job it sends.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(JobsAfter(MainServer(), before).size(), size_t(2));
    jobs = JobsAfter(MainServer(), before);
    QCOMPARE(KeptDocument(MainServer(), jobs[1].id), DocumentBytes(lines));
    QCOMPARE(picture1->DrawnTexts().size(), 2);
    QVERIFY(picture1->TextPositionY() > firstBannerEnd);
    QVERIFY(window.isVisible());
}

// The priced edition ($19.95 a copy, 6.25% tax, $7.50 for the source code), three copies typed
// into the window, the two questions answered, a payment chosen by its button: the fee lines,
// the payment line and the card lines of the printed form, worked out by hand.
void OrderWindowPrintTest::answersAndPaymentPrintAsChosen_data() {
    QTest::addColumn<bool>("livesInNewYork");
    QTest::addColumn<bool>("buysSourceCode");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QByteArrayList>("feeLines");  // lines 17 to 20
    QTest::addColumn<QByteArray>("paymentLine");
    QTest::addColumn<bool>("cardLines");
    // The line without an amount. For a buyer outside New York it is printed like this, ending at
    // the dashes, whereas source code that is not bought still gets its 0.00.
    const QByteArray taxLine =
        QByteArray(12, ' ') + "New York State residents add 6.25% sales tax ----";
    const QByteArray source = QByteArray(10, ' ') + "Source Code " + QByteArray(39, '-');
    const QByteArray rule = QByteArray(64, ' ') + QByteArray(6, '-');
    const QByteArray total = QByteArray(10, ' ') + "TOTAL " + QByteArray(44, '-') + "   ";
    // No tax: 59.85 + 7.50 = 67.35.
    QTest::newRow("not in New York, with the source code, MasterCard")
        << false << true << "Option4(3)"
        << QByteArrayList{taxLine, source + "    7.50", rule, total + "$67.35"}
        << QByteArray(21, ' ') + "MasterCard Payment" + QByteArray(27, ' ') + "( X )" << true;
    // 6.25% of 59.85 is 3.740625, 3.74; 59.85 + 3.74 = 63.59.
    QTest::newRow("in New York, without the source code, Other")
        << true << false << "Option4(1)"
        << QByteArrayList{taxLine + "    3.74", source + "    0.00", rule, total + "$63.59"}
        << QByteArray(21, ' ') + "other Enclosed" + QByteArray(32, ' ') + "( X )" << false;
}

void OrderWindowPrintTest::answersAndPaymentPrintAsChosen() {
    QFETCH(bool, livesInNewYork);
    QFETCH(bool, buysSourceCode);
    QFETCH(QString, payment);
    QFETCH(QByteArrayList, feeLines);
    QFETCH(QByteArray, paymentLine);
    QFETCH(bool, cardLines);
    OrderPrinting program(PricedEdition());
    OrderWindow& window = program.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(TabTo(QStringLiteral("Text1")));
    Type(QStringLiteral("3"));
    ExpectTotalsQuestions(program.boxes, livesInNewYork, buysSourceCode);
    Press(Qt::Key_Tab);
    QCOMPARE(program.boxes.Asked().size(), size_t(2));
    Find<QRadioButton>(window, payment)->click();
    QCOMPARE(Find<QLineEdit>(window, QStringLiteral("CardNum"))->isEnabled(), cardLines);

    const int before = NewestJobId(MainServer());
    // A click made by the program does not move the focus, and Enter presses Print from a text
    // box, so the focus is first brought to one.
    QVERIFY(TabTo(QStringLiteral("Original")));
    Press(Qt::Key_Return);
    const std::vector<JobRecord> jobs = JobsAfter(MainServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    const QByteArray document = KeptDocument(MainServer(), jobs[0].id);
    const QByteArrayList printed = document.split('\n');
    QCOMPARE(printed.mid(16, 4), feeLines);
    QVERIFY(printed.contains(paymentLine));
    // No card number was typed, so a card payment prints the words Credit Card Number in its
    // place. With Other this line must not appear.
    const QByteArray cardNumberLine =
        QByteArray(18, ' ') + "Card Number:" + QByteArray(10, ' ') + "Credit Card Number";
    QCOMPARE(printed.contains(cardNumberLine), cardLines);
}

void OrderWindowPrintTest::rejectingQueueShowsTheBoxAndPrintWorksAfterwards() {
    OrderPrinting program;
    OrderWindow& window = program.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("Cancel"));
    auto* picture1 = window.findChild<PictureBox*>(QStringLiteral("Picture1"));
    const int before = NewestJobId(MainServer());
    {
        // Lives for this block only: the queue takes jobs again at the closing brace, which the
        // second print needs.
        RejectingQueue rejecting(QStringLiteral("Out of paper"));
        program.boxes.Expect(
            QStringLiteral("Destination \"zentrova-raw\" is not accepting jobs. Reason given: Out "
                           "of paper. Nothing was printed. Let the printer \"zentrova-raw\" "
                           "accept jobs again, or choose another default printer, then press "
                           "Print again."),
            texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok,
            [&](const AskedMessageBox& box) {
                // These checks run while the box is open. The print has by then hidden Picture2
                // and drawn the banner; both are undone after the box closes, so the same
                // questions get opposite answers below.
                QCOMPARE(box.parent.data(), &window);
                QVERIFY(PointerIsHourglass());
                QVERIFY(!window.findChild<PictureBox*>(QStringLiteral("Picture2"))->isVisible());
                QCOMPARE(picture1->DrawnTexts().size(), 1);
            });
        Press(Qt::Key_Return);
        QCOMPARE(program.boxes.Asked().size(), size_t(1));
    }
    QVERIFY(JobsAfter(MainServer(), before).empty());
    QCOMPARE(cancel->text(), texts::kCancelCaption);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Nothing was printed: the thanks are taken back once the box is closed.
    QVERIFY(window.findChild<PictureBox*>(QStringLiteral("Picture2"))->isVisible());
    QVERIFY(picture1->DrawnTexts().isEmpty());
    // With the position back at the top, the next banner does not start below the one that was
    // removed.
    QCOMPARE(picture1->TextPositionY(), 0);

    // The access key's click comes on the button's own timer: wait for the job it sends.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    // The id in before still serves, since the rejected print made no job.
    QTRY_COMPARE(JobsAfter(MainServer(), before).size(), size_t(1));
    QCOMPARE(cancel->text(), texts::kCloseCaption);
    QVERIFY(!window.findChild<PictureBox*>(QStringLiteral("Picture2"))->isVisible());
    QCOMPARE(picture1->DrawnTexts(), QStringList{texts::kBanner});
}

QTEST_MAIN(OrderWindowPrintTest)
#include "OrderWindowPrintTest.moc"
