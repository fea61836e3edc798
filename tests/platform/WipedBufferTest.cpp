// The buffer that holds the printed form grows by hand (to zero each block it leaves): what was
// appended must come out whole, in order, across every growth.
#include <QTest>
#include <string>
#include <utility>

#include "platform/WipedBuffer.h"

using zentrova::platform::WipedBuffer;

class WipedBufferTest : public QObject {
    Q_OBJECT
  private slots:
    void keepsEverythingAppendedAcrossGrowth_data();
    void keepsEverythingAppendedAcrossGrowth();
    void clearedAndMovedFromBuffersAreEmpty();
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

QTEST_APPLESS_MAIN(WipedBufferTest)
#include "WipedBufferTest.moc"
