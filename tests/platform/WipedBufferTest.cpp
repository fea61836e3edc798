// The buffer that holds the printed form grows by hand (to zero each block it leaves): what was
// appended must come out whole, in order, across every growth, and no block it gives back, on
// growing, clearing, moving onto or going away, still holds the card number (FreedMemoryProbe
// searches every freed block).
#include <QTest>
#include <string>
#include <string_view>
#include <utility>

#include "platform/WipedBuffer.h"
#include "tests/support/FreedMemoryProbe.h"

using zentrova::platform::WipedBuffer;
using zentrova::testing::FreedMemoryProbe;
using zentrova::testing::NoneFound;

namespace {

constexpr std::string_view kCardNumber = "4929000012345678";
constexpr char kCardLine[] = "Card Number:          4929000012345678\n";
constexpr char kFiller[] = "                                                      ------\n";

// A buffer whose first block holds the card line, grown past that block and more.
void FillPastSeveralBlocks(WipedBuffer& buffer) {
    buffer.Append(kCardLine, sizeof kCardLine - 1);
    for (int line = 0; line < 300; ++line) {
        buffer.Append(kFiller, sizeof kFiller - 1);
    }
}

}  // namespace

class WipedBufferTest : public QObject {
    Q_OBJECT
  private slots:
    void keepsEverythingAppendedAcrossGrowth_data();
    void keepsEverythingAppendedAcrossGrowth();
    void clearedAndMovedFromBuffersAreEmpty();
    void everyBlockGivenBackIsZeroed_data();
    void everyBlockGivenBackIsZeroed();
    void wipedTextIsZeroedBeforeItsBlockGoes();
};

void WipedBufferTest::keepsEverythingAppendedAcrossGrowth_data() {
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("lastPieceSize");
    QTest::newRow("lines of a form") << 70 << 55 << 0;
    QTest::newRow("one byte at a time past the first block") << 1 << 5000 << 0;
    QTest::newRow("pieces larger than the block") << 10000 << 7 << 0;
    QTest::newRow("a megabyte pasted into a line") << 18 << 30 << (1 << 20);
}

void WipedBufferTest::keepsEverythingAppendedAcrossGrowth() {
    QFETCH(int, pieceSize);
    QFETCH(int, pieces);
    QFETCH(int, lastPieceSize);
    WipedBuffer buffer;
    std::string expected;
    for (int piece = 0; piece < pieces; ++piece) {
        const std::string text(static_cast<size_t>(pieceSize), char('a' + piece % 26));
        buffer.Append(text);
        expected += text;
    }
    const std::string last(static_cast<size_t>(lastPieceSize), 'z');
    buffer.Append(last);
    expected += last;
    QCOMPARE(buffer.Size(), expected.size());
    QVERIFY(std::string(buffer.Data(), buffer.Size()) == expected);
}

void WipedBufferTest::clearedAndMovedFromBuffersAreEmpty() {
    WipedBuffer buffer;
    buffer.Append("4111 1111 1111 1111\n");
    WipedBuffer moved = std::move(buffer);
    QCOMPARE(buffer.Size(), size_t(0));  // NOLINT(bugprone-use-after-move): its state is the point
    QCOMPARE(buffer.Data(), nullptr);
    QCOMPARE(std::string(moved.Data(), moved.Size()), std::string("4111 1111 1111 1111\n"));

    moved.Clear();
    QCOMPARE(moved.Size(), size_t(0));
    QCOMPARE(moved.Data(), nullptr);
    moved.Append("next");  // usable again after clearing
    QCOMPARE(std::string(moved.Data(), moved.Size()), std::string("next"));
}

void WipedBufferTest::everyBlockGivenBackIsZeroed_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("grown, then cleared") << QStringLiteral("clear");
    QTest::newRow("grown, then destroyed") << QStringLiteral("destroy");
    QTest::newRow("grown, then another buffer moved onto it") << QStringLiteral("move onto");
}

void WipedBufferTest::everyBlockGivenBackIsZeroed() {
    QFETCH(QString, end);
    const FreedMemoryProbe probe({kCardNumber});
    {
        WipedBuffer buffer;
        FillPastSeveralBlocks(buffer);
        QVERIFY(std::string_view(buffer.Data(), buffer.Size()).find(kCardNumber) !=
                std::string_view::npos);
        if (end == QLatin1String("clear")) {
            buffer.Clear();
        } else if (end == QLatin1String("move onto")) {
            WipedBuffer other;
            other.Append("next");
            buffer = std::move(other);
        }
    }
    // The first block went when the buffer grew, the last one at the end.
    QVERIFY(probe.FreedBlocksSearched() >= 2);
    QVERIFY(NoneFound(probe.FreedBlocksHolding()));
}

void WipedBufferTest::wipedTextIsZeroedBeforeItsBlockGoes() {
    const FreedMemoryProbe probe({kCardNumber});
    {
        std::string text = "Card Number:          ";
        text += kCardNumber;
        zentrova::platform::Wipe(text);
    }
    QVERIFY(probe.FreedBlocksSearched() >= 1);
    QVERIFY(NoneFound(probe.FreedBlocksHolding()));
}

QTEST_APPLESS_MAIN(WipedBufferTest)
#include "WipedBufferTest.moc"
