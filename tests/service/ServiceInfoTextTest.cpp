#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "ui/service/ServiceInfoText.h"

using zentrova::ui::ServiceInformationText;

namespace {

QStringList Lines() {
    QStringList lines = ServiceInformationText().split(QStringLiteral("\r\n"));
    // The final line break leaves an empty piece after it, which is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

}  // namespace

class ServiceInfoTextTest : public QObject {
    Q_OBJECT
  private slots:
    void isExactlyItsLengthCountingEveryCrAndLf();
    void separatesLinesOnlyByCrLf();
    void endsWithAnEmptyLineALineOfOneBlankAndALineBreak();
    void linesHaveTheirPlaceInTheSections_data();
    void linesHaveTheirPlaceInTheSections();
    void hasFourteenLines();
    void isPlainPrintableText();
};

void ServiceInfoTextTest::isExactlyItsLengthCountingEveryCrAndLf() {
    QCOMPARE(ServiceInformationText().size(), 1618);
}

void ServiceInfoTextTest::separatesLinesOnlyByCrLf() {
    const QString text = ServiceInformationText();
    // No carriage return without a line feed after it, no line feed without one before it.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\r(?!\n)"))));
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("(?<!\r)\n"))));
}

void ServiceInfoTextTest::endsWithAnEmptyLineALineOfOneBlankAndALineBreak() {
    const QString text = ServiceInformationText();
    QVERIFY(text.endsWith(QStringLiteral(".\r\n\r\n \r\n")));
}

void ServiceInfoTextTest::hasFourteenLines() {
    // Three headings with an empty line after each, the Profile and History texts with an empty
    // line after each, two Services paragraphs, the empty line and the line of one blank.
    QCOMPARE(Lines().size(), 14);
}

void ServiceInfoTextTest::linesHaveTheirPlaceInTheSections_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("kind");  // a heading's own text, "empty", "blank" or "paragraph"

    QTest::newRow("Profile heading") << 0 << "Profile";
    QTest::newRow("after Profile heading") << 1 << "empty";
    QTest::newRow("Profile text") << 2 << "paragraph";
    QTest::newRow("after Profile text") << 3 << "empty";
    QTest::newRow("History heading") << 4 << "History";
    QTest::newRow("after History heading") << 5 << "empty";
    QTest::newRow("History text") << 6 << "paragraph";
    QTest::newRow("after History text") << 7 << "empty";
    QTest::newRow("Services heading") << 8 << "Services";
    QTest::newRow("after Services heading") << 9 << "empty";
    QTest::newRow("Services first paragraph") << 10 << "paragraph";
    QTest::newRow("Services second paragraph, on the next line") << 11 << "paragraph";
    QTest::newRow("after Services text") << 12 << "empty";
    QTest::newRow("line of one blank") << 13 << "blank";
}

void ServiceInfoTextTest::linesHaveTheirPlaceInTheSections() {
    QFETCH(int, line);
    QFETCH(QString, kind);
    const QStringList lines = Lines();
    QVERIFY(line < lines.size());
    const QString& text = lines.at(line);
    if (kind == QLatin1String("empty")) {
        QCOMPARE(text, QString());
    } else if (kind == QLatin1String("blank")) {
        QCOMPARE(text, QStringLiteral(" "));
    } else if (kind == QLatin1String("paragraph")) {
        // A paragraph of whole sentences, not a heading.
        QVERIFY2(text.size() > 100, qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1Char('.')), qPrintable(text));
        QVERIFY(!text.startsWith(QLatin1Char(' ')));
    } else {
        QCOMPARE(text, kind);
    }
}

void ServiceInfoTextTest::isPlainPrintableText() {
    for (const QChar c : ServiceInformationText()) {
        const bool lineBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        QVERIFY2(lineBreak || (c.unicode() >= 0x20 && c.unicode() < 0x7F),
                 qPrintable(QStringLiteral("character U+%1").arg(c.unicode(), 4, 16)));
    }
}

QTEST_APPLESS_MAIN(ServiceInfoTextTest)
#include "ServiceInfoTextTest.moc"
