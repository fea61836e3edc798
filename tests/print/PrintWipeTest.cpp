// What printing leaves of the order in the program's memory: nothing of what the buyer typed.
// A VISA order with a marker of this test's own in every text box is printed from the real order
// window through the real CUPS service, once to the private print server and once with no server
// at all; every heap block freed meanwhile and every block made meanwhile that is still alive
// afterwards is searched for each marker as UTF-8 (FreedMemoryProbe). Qt keeps the line edits'
// own texts in UTF-16, which the probe does not match: those stay while the window is open.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "app/OrderProgram.h"
#include "core/OrderDetails.h"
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

// Every text box of the order window with the marker typed into it. The probe numbers its
// findings from 1 in this order. Each marker is long enough that no copy fits inside a
// std::string object itself: every copy is on the heap.
struct Typed {
    const char* box;
    std::string_view marker;
};
constexpr Typed kTyped[] = {
    {"Company", "mark01 Zorvex Holdings"},
    {"FirstName", "mark02 Philippa-Anne"},
    {"LastName", "mark03 Vandermeulen"},
    {"CompuserveMem", "mark04 pav@zorvex.example"},
    {"Address", "mark05 17 Quillfeather Lane"},
    {"City", "mark06 Kettlewick"},
    {"State", "mark07 Northumbria"},
    {"Zip", "mark08 NE66 4TQ 901"},
    {"DayPhone", "mark09 +44 1665 555 0142"},
    {"FaxPhone", "mark10 +44 1665 555 0143"},
    {"Text1", "mark11 twelve copies"},
    {"CardName", "mark12 Johanna Okafor"},
    {"CardNum", "mark13 4929000012345678"},
    {"CardExp", "mark14 11/2031 expiry"},
    {"Original", "mark15 seen it on the web"},
    {"Comments1", "mark16 please send the manual"},
};

std::vector<std::string_view> Markers() {
    std::vector<std::string_view> markers;
    for (const Typed& typed : kTyped) {
        markers.push_back(typed.marker);
    }
    return markers;
}

struct CardOrder {
    CardOrder() {
        program.Start();
        // Typed in as the buyer would; the texts reach the boxes in UTF-16 only.
        Find<QRadioButton>(window, QStringLiteral("Option4(2)"))->click();
        for (const Typed& typed : kTyped) {
            Find<QLineEdit>(window, QLatin1String(typed.box))
                ->setText(QString::fromUtf8(typed.marker.data(), qsizetype(typed.marker.size())));
        }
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

QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

}  // namespace

class PrintWipeTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void everyTextBoxIsTypedIntoAndIsAFieldOfTheOrder();
    void printedOrderLeavesNoCopyOfWhatWasTyped();
    void failedPrintLeavesNoCopyOfWhatWasTyped();
};

void PrintWipeTest::init() {
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

// This test's list of boxes is the window's, and the order takes each of them: a text box that
// came without a row of the order's fields, or a field this test does not type into, fails here.
void PrintWipeTest::everyTextBoxIsTypedIntoAndIsAFieldOfTheOrder() {
    CardOrder order;
    QStringList typed;
    for (const Typed& row : kTyped) {
        typed << QLatin1String(row.box);
    }
    QStringList inWindow;
    for (const QLineEdit* box : order.window.findChildren<QLineEdit*>()) {
        inWindow << box->objectName();
    }
    QStringList ofTheOrder;
    for (const zentrova::TypedField& field : zentrova::kTypedFields) {
        ofTheOrder << QLatin1String(field.control);
    }
    QCOMPARE(Sorted(inWindow), Sorted(typed));
    QCOMPARE(Sorted(ofTheOrder), Sorted(typed));
}

void PrintWipeTest::printedOrderLeavesNoCopyOfWhatWasTyped() {
    UseServer(MainServer().socket);
    CardOrder order;
    QVERIFY(QTest::qWaitForWindowExposed(&order.window));
    const int before = NewestJobId(MainServer());
    {
        const FreedMemoryProbe probe(Markers());
        PrintFromTheCardNumber(order.window);
        QTRY_COMPARE(JobsAfter(MainServer(), before).size(), size_t(1));
        QCOMPARE(Find<QPushButton>(order.window, QStringLiteral("Cancel"))->text(),
                 texts::kCloseCaption);
        QVERIFY(probe.FreedBlocksSearched() > 0);
        QVERIFY(NoneFound(probe.FreedBlocksHolding()));
        QVERIFY(NoneFound(probe.LiveBlocksHolding()));
    }
    // The server got every marker: the probe would have seen each had it been left anywhere.
    const QByteArray document = KeptDocument(MainServer(), JobsAfter(MainServer(), before)[0].id);
    for (const Typed& typed : kTyped) {
        QVERIFY2(document.contains(QByteArray(typed.marker.data(), qsizetype(typed.marker.size()))),
                 typed.box);
    }
}

void PrintWipeTest::failedPrintLeavesNoCopyOfWhatWasTyped() {
    UseServer(NoServerSocket());
    CardOrder order;
    QVERIFY(QTest::qWaitForWindowExposed(&order.window));
    order.boxes.Expect(
        QStringLiteral("The print service cannot be reached (CUPS at %1), so nothing was "
                       "printed. Check that the printing system of this computer is running, "
                       "then press Print again.")
            .arg(NoServerSocket()),
        texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok);
    const FreedMemoryProbe probe(Markers());
    PrintFromTheCardNumber(order.window);
    QCOMPARE(order.boxes.Asked().size(), size_t(1));
    QVERIFY(probe.FreedBlocksSearched() > 0);
    QVERIFY(NoneFound(probe.FreedBlocksHolding()));
    QVERIFY(NoneFound(probe.LiveBlocksHolding()));
}

QTEST_MAIN(PrintWipeTest)
#include "PrintWipeTest.moc"
