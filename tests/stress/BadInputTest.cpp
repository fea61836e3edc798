// Bad input pasted into every text box of the real order window and printed through the real
// CUPS print service: a megabyte of text, control characters, and text beyond ASCII. The
// printed form keeps its fixed lines and columns, and the pointer comes back.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include <cups/cups.h>

#include "core/OrderFormDocument.h"
#include "tests/print/PrivateCups.h"
#include "tests/stress/OrderSession.h"
#include "tests/stress/StressCups.h"
#include "tests/support/Editions.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"

using zentrova::OrderDetails;
using zentrova::OrderTotals;
using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::ui::OrderWindow;
using namespace zentrova::testing;
using namespace std::string_view_literals;
namespace texts = zentrova::testing::texts;

namespace {

// A field text as the form prints it: a control character (C0, DEL, C1), a line separator or
// a paragraph separator becomes one blank, a CR LF pair one blank too.
QString AsPrinted(const QString& text) {
    QString printed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            printed += u' ';
            ++i;
        } else if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029) {
            printed += u' ';
        } else {
            printed += text[i];
        }
    }
    return printed;
}

// The order with every text box holding the same text, and the options of the session.
OrderDetails OrderWithEveryField(const std::string& text) {
    OrderDetails order;
    for (const auto& field : zentrova::kTypedFields) order.*field.text = text;
    order.Option1 = true;
    order.Option4[2] = true;
    return order;
}

QString Megabyte() {
    const QString piece = QStringLiteral("Zentrova megabyte paste 0123456789 ");
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20)) text += piece;
    text.truncate(1 << 20);
    return text;
}

void Paste() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void pastedIntoEveryBoxPrintsTheFixedForm_data();
    void pastedIntoEveryBoxPrintsTheFixedForm();
};

void BadInputTest::init() {
    QVERIFY(StartStressServer());
    UseServer(StressServer().socket);
}

void BadInputTest::pastedIntoEveryBoxPrintsTheFixedForm_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("1 MB") << Megabyte();
    QTest::newRow("tab, form feed, escape, CR, LF")
        << QStringLiteral("tab\there form\ffeed escape\x1b[2J cr\rhere lf\nhere crlf\r\nend");
    // Sized by the view, so that the NUL counts.
    constexpr std::u16string_view kControls =
        u"nul\u0000 bell\u0007 del\u007f nel\u0085 csi\u009b ls\u2028ps\u2029 cr\r\r\nlf\n\n"sv;
    QTest::newRow("other controls and separators")
        << QString::fromUtf16(kControls.data(), qsizetype(kControls.size()));
    QTest::newRow("accents") << QStringLiteral("Zoë Müller, Ångström Façade, São Paulo, Łódź");
    QTest::newRow("CJK") << QStringLiteral("株式会社ゼントロバ 東京都千代田区 北京市 서울특별시");
    QTest::newRow("emoji") << QStringLiteral(
        "😀🎉 👍🏽 👨‍👩‍👧 🇺🇸 ✉️");
}

void BadInputTest::pastedIntoEveryBoxPrintsTheFixedForm() {
    QFETCH(QString, pasted);
    ScriptedMessageBox boxes;
    OrderSession session(boxes);
    OrderWindow& window = session.Window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QApplication::clipboard()->setText(pasted);
    QCOMPARE(QApplication::clipboard()->text(), pasted);

    // Whatever Text1 holds reads as no copies: both questions come when it is left.
    ExpectTotalsQuestions(boxes, true, false);
    // The fields the buyer types into, in the order of the Tab key.
    for (const auto& field : zentrova::kTypedFields) {
        const QString name = QLatin1String(field.control);
        if (name == QStringLiteral("CardName")) {
            // VISA first, which lets the card fields take text.
            QVERIFY(TabTo(QStringLiteral("Option4(0)")));
            Key(Qt::Key_Right);
            Key(Qt::Key_Space);
        }
        QVERIFY2(TabTo(name), field.control);
        Paste();
        if (name == QStringLiteral("FaxPhone")) {
            QVERIFY(TabTo(QStringLiteral("Option1")));
            Key(Qt::Key_Space);
        }
    }
    QCOMPARE(boxes.UnusedAnswers(), 0);
    QCOMPARE(FocusedName(), QStringLiteral("Comments1"));

    // Each box holds the pasted text, up to the most a line edit takes.
    OrderDetails printed;
    for (const auto& field : zentrova::kTypedFields) {
        const auto* edit = window.findChild<QLineEdit*>(QLatin1String(field.control));
        QCOMPARE(edit->text(), pasted.left(edit->maxLength()));
        printed.*field.text = AsPrinted(edit->text()).toStdString();
    }
    printed.Option1 = true;
    printed.Option4[2] = true;
    const auto amount = [&](const char* label) {
        return window.findChild<QLabel*>(QLatin1String(label))->text().toStdString();
    };
    const OrderTotals shown{amount("Label1"), amount("Label2"), amount("Label7"), amount("Label3")};
    QCOMPARE(shown.Label3, std::string("$0.00"));

    Key(Qt::Key_Return);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(session.Button("Cancel")->text(), texts::kCloseCaption);
    const int jobId = session.Printer().LastJobId();
    QVERIFY(jobId > 0);
    QCOMPARE(WaitUntilFinished(StressServer(), jobId).state, int(IPP_JSTATE_COMPLETED));
    const QByteArray document = KeptDocument(StressServer(), jobId);

    // The whole form, byte for byte, with the fields as they print.
    const std::vector<std::string> expected =
        zentrova::BuildOrderFormLines(printed, shown, OrderSession::kToday, FreeEdition());
    QCOMPARE(expected.size(), size_t(55));
    QVERIFY(document == DocumentBytes(expected));

    // Its fixed lines stand where they stand on any form of the same options: the lines that
    // read alike whatever the fields hold.
    const std::vector<std::string> lines = DocumentLines(document);
    QCOMPARE(lines.size(), size_t(55));
    const std::vector<std::string> empty = zentrova::BuildOrderFormLines(
        OrderWithEveryField(""), shown, OrderSession::kToday, FreeEdition());
    const std::vector<std::string> filled = zentrova::BuildOrderFormLines(
        OrderWithEveryField("x"), shown, OrderSession::kToday, FreeEdition());
    int fixedLines = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (empty[i] != filled[i]) continue;
        QCOMPARE(lines[i], empty[i]);
        ++fixedLines;
    }
    QCOMPARE(fixedLines, 55 - 13);  // 13 lines carry a field
    // No line holds a control character: the line feeds of the document are the form's own.
    for (const std::string& line : lines) {
        for (const char c : line) {
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, line.c_str());
        }
    }
}

QTEST_MAIN(BadInputTest)
#include "BadInputTest.moc"
