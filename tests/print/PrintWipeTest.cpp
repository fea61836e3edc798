// What printing leaves of the card in the program's memory: nothing. A VISA order is entered
// into the real order window and printed through the real CUPS service, once to the private
// print server and once with no server at all; every heap block freed meanwhile and every block
// made meanwhile that is still alive afterwards is searched for the card number, the name on the
// card and the expiry as UTF-8 (FreedMemoryProbe). Qt keeps the line edits' own texts in
// UTF-16, which the probe does not match: those stay while the window is open.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "app/OrderProgram.h"
#include "print/cups/CupsPrintService.h"
#include "tests/print/PrivateCups.h"
#include "tests/support/Editions.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FreedMemoryProbe.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/WindowDriving.h"
#include "ui/order/OrderWindow.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::print::CupsPrintService;
using zentrova::ui::OrderWindow;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

namespace {

// Long enough that no copy fits inside a std::string object itself: every copy is on the heap.
constexpr std::string_view kCardNumber = "4929000012345678";
constexpr std::string_view kCardName = "Johanna Vandermeulen-Okafor";
constexpr std::string_view kCardExpiry = "11/2031";

struct CardOrder {
    CardOrder() {
        program.Start();
        // Typed in as the buyer would; the texts reach the boxes in UTF-16 only.
        Find<QRadioButton>(window, QStringLiteral("Option4(2)"))->click();
        Find<QLineEdit>(window, QStringLiteral("CardName"))
            ->setText(QString::fromUtf16(u"Johanna Vandermeulen-Okafor"));
        Find<QLineEdit>(window, QStringLiteral("CardNum"))
            ->setText(QString::fromUtf16(u"4929000012345678"));
        Find<QLineEdit>(window, QStringLiteral("CardExp"))->setText(QString::fromUtf16(u"11/2031"));
    }

    ScriptedMessageBox boxes;
    CupsPrintService printer;
    FixedClock clock{{2026, 12, 24}};
    zentrova::app::OrderProgram program{FreeEdition(), boxes, clock, printer};
    OrderWindow& window = program.Window();
};

void PrintFromTheCardNumber(OrderWindow& window) {
    Find<QLineEdit>(window, QStringLiteral("CardNum"))->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Press(Qt::Key_Return);  // Enter in a text box presses Print
}

}  // namespace

class PrintWipeTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void printedOrderLeavesNoCopyOfTheCard();
    void failedPrintLeavesNoCopyOfTheCard();
};

void PrintWipeTest::init() {
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void PrintWipeTest::printedOrderLeavesNoCopyOfTheCard() {
    UseServer(MainServer().socket);
    CardOrder order;
    QVERIFY(QTest::qWaitForWindowExposed(&order.window));
    const int before = NewestJobId(MainServer());
    {
        const FreedMemoryProbe probe({kCardNumber, kCardName, kCardExpiry});
        PrintFromTheCardNumber(order.window);
        QTRY_COMPARE(JobsAfter(MainServer(), before).size(), size_t(1));
        QCOMPARE(Find<QPushButton>(order.window, QStringLiteral("Cancel"))->text(),
                 texts::kCloseCaption);
        QVERIFY(probe.FreedBlocksSearched() > 0);
        QVERIFY(NoneFound(probe.FreedBlocksHolding()));
        QVERIFY(NoneFound(probe.LiveBlocksHolding()));
    }
    // The server got the card: the probe would have seen it had it been left anywhere.
    const QByteArray document = KeptDocument(MainServer(), JobsAfter(MainServer(), before)[0].id);
    QVERIFY(document.contains(QByteArray(kCardNumber.data(), qsizetype(kCardNumber.size()))));
}

void PrintWipeTest::failedPrintLeavesNoCopyOfTheCard() {
    UseServer(NoServerSocket());
    CardOrder order;
    QVERIFY(QTest::qWaitForWindowExposed(&order.window));
    order.boxes.Expect(
        QStringLiteral("The print service cannot be reached (CUPS at %1), so nothing was "
                       "printed. Check that the printing system of this computer is running, "
                       "then press Print again.")
            .arg(NoServerSocket()),
        texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok);
    const FreedMemoryProbe probe({kCardNumber, kCardName, kCardExpiry});
    PrintFromTheCardNumber(order.window);
    QCOMPARE(order.boxes.Asked().size(), size_t(1));
    QVERIFY(probe.FreedBlocksSearched() > 0);
    QVERIFY(NoneFound(probe.FreedBlocksHolding()));
    QVERIFY(NoneFound(probe.LiveBlocksHolding()));
}

QTEST_MAIN(PrintWipeTest)
#include "PrintWipeTest.moc"
