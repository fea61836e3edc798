/*
 * Builds the service information window afresh for each test and checks it from outside, as its
 * user or a screen reader meets it. Controls are looked up by object name, then compared with
 * fixed places, texts and fonts, read through Qt's accessibility interfaces, or driven with
 * simulated keys and clicks. The tests share one guarded pointer to the window, which turns null
 * when the window is deleted; the closing tests rely on this to tell a hidden window from a
 * deleted one. Checks that depend on focus or on screen positions first show the window and wait
 * until it is active.
 */
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <utility>

#include "core/EditionTexts.h"
#include "tests/support/Editions.h"
#include "tests/support/SkipPolicy.h"
#include "tests/support/WindowFrame.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/WindowFonts.h"
#include "ui/service/ServiceInfoText.h"
#include "ui/service/ServiceInfoWindow.h"

using zentrova::testing::FrameOf;
using zentrova::testing::FreeEdition;
using zentrova::ui::ServiceInfoWindow;
using zentrova::ui::WindowFonts;

namespace {

// Finds a child by both name and type, so a control of another class counts as missing. A missing
// one ends the whole program through qFatal, which is why callers use the result without a null
// check.
template <typename T>
T* Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}

// Shows a window and makes it the active one, as the buyer sees it after opening it.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

// Qt Test runs the private slots as tests: initTestCase once at the start, init and cleanup around
// each test and each of its data rows. A slot ending in _data fills the table for the test of the
// same name without that ending, and QFETCH reads the current row by column name.
class ServiceInfoWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsAFixedToolWindowWithACloseBoxOnly();
    void clientAreaIsAtItsPlace();
    void controlsAreAtTheirPlaces_data();
    void controlsAreAtTheirPlaces();
    void showsTheLogoAtItsNaturalSize();
    void startsWithItsTexts();
    void showsTheEditionsWebAddress_data();
    void showsTheEditionsWebAddress();
    void fixedTextsFitTheirLabels_data();
    void fixedTextsFitTheirLabels();
    void labelsUseTheDialogFont_data();
    void labelsUseTheDialogFont();
    void everyControlIsReadByWhatItShows();
    void aScreenReaderFindsTheTextsCharactersWhereTheyAreShown();
    void aScreenReaderFindsOnlyWhatTheBoxShowsInTheWindow();
    void aScreenReaderWalksTheTextsLinesWithoutAGap();
    void focusStartsInTheTextAndTabGoesToOk();
    void enterInTheTextStartsANewLine_data();
    void enterInTheTextStartsANewLine();
    void escapeLeavesTheWindowOpen_data();
    void escapeLeavesTheWindowOpen();
    void okHidesTheWindowAndKeepsIt_data();
    void okHidesTheWindowAndKeepsIt();
    void hidingWhileInactiveSaysItHadNoKeyboard();
    void okClosesTheWindowOnceAskedTo();
    void closeBoxClosesAndDeletesTheWindow();

  private:
    // Becomes null by itself when the window is destroyed, whether by cleanup or by the window's
    // own deferred deletion.
    QPointer<ServiceInfoWindow> window_;
};

// Built twice: once with Wine's Tahoma registered, as the program does at start when Wine's
// fonts are installed, and once without it, where the window falls back to DejaVu Sans.
#ifdef ZENTROVA_TEST_WITH_TAHOMA
constexpr bool kWithTahoma = true;
#else
constexpr bool kWithTahoma = false;
#endif

// The fonts the program passes to its windows: Wine's Tahoma registered as at start when the
// package is installed, or the fallback.
const WindowFonts& Fonts() {
    // Made at the first call, when QTEST_MAIN has already created the application, and then shared
    // by the windows of all tests.
    static const WindowFonts fonts =
        kWithTahoma ? WindowFonts::Standard() : WindowFonts::Fallback();
    return fonts;
}

void ServiceInfoWindowTest::initTestCase() {
    zentrova::ui::LoadPictureResources();
    if (kWithTahoma && !Fonts().tahoma) {
        ZENTROVA_QSKIP("Wine's Tahoma (Debian package fonts-wine) is not installed");
    }
    // Checks both builds: Tahoma has to be there in one and absent in the other. A system that
    // offers a Tahoma of its own fails the build without it here, before the font and fit checks
    // run with the wrong assumption.
    QCOMPARE(QFontDatabase::families().contains(QStringLiteral("Tahoma")), kWithTahoma);
}

void ServiceInfoWindowTest::init() {
    // The pointer does not own the window, so cleanup has to delete it.
    window_ = new ServiceInfoWindow(FreeEdition().Texts, Fonts());
}

void ServiceInfoWindowTest::cleanup() {
    // After a test in which the window deleted itself the pointer is null, and deleting null does
    // nothing. Sending the deferred deletions afterwards keeps one test's leftovers from reaching
    // the next.
    delete window_;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ServiceInfoWindowTest::windowIsAFixedToolWindowWithACloseBoxOnly() {
    QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Palvarin"));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // A tool window: narrow title bar, no task-bar button. Qt gives a close box the system menu
    // that goes with it.
    QCOMPARE(FrameOf(*window_),
             QStringLiteral("plain window, title bar, system menu, close box, fixed at 444 x 296"));
    QVERIFY(!window_->isModal());
}

void ServiceInfoWindowTest::clientAreaIsAtItsPlace() {
    // The place is read only after the window is exposed, so it is the one on the screen and not
    // just the one asked for. At 15 twips to a pixel, 1620 / 15 = 108, 1935 / 15 = 129, 6660 / 15
    // = 444 and 4440 / 15 = 296.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // 1620, 1935 twips from the screen's corner; 6660 x 4440 twips.
    QCOMPARE(window_->geometry(), QRect(108, 129, 444, 296));
}

void ServiceInfoWindowTest::controlsAreAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Twips divided by 15, worked out by hand.
    QTest::newRow("Image1") << "Image1" << QRect(4, 7, 211, 90);
    QTest::newRow("Label1") << "Label1" << QRect(224, 14, 207, 26);
    QTest::newRow("Label2") << "Label2" << QRect(237, 56, 190, 31);
    QTest::newRow("Label4 across the window") << "Label4" << QRect(0, 100, 444, 32);
    QTest::newRow("Text1") << "Text1" << QRect(2, 144, 437, 124);
    QTest::newRow("Command1") << "Command1" << QRect(365, 272, 64, 21);
}

void ServiceInfoWindowTest::controlsAreAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    // Looked up directly and not through Control, so that a missing control fails its own row and
    // the other rows still run.
    QWidget* control = window_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // geometry() counts from the parent's corner, so the places in the table hold only for direct
    // children of the window.
    QCOMPARE(control->parentWidget(), window_.data());
    QCOMPARE(control->geometry(), place);
}

void ServiceInfoWindowTest::showsTheLogoAtItsNaturalSize() {
    auto* image = Control<QLabel>(*window_, "Image1");
    QVERIFY(!image->pixmap().isNull());
    // Picture and label must have the same size: a smaller label would cut the logo, and a larger
    // one would leave a margin or stretch it.
    QCOMPARE(image->pixmap().size(), QSize(211, 90));
    QCOMPARE(image->size(), QSize(211, 90));
}

void ServiceInfoWindowTest::showsTheEditionsWebAddress_data() {
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QString>("webAddress");
    QTest::newRow("free edition") << false << "www.palvarin.example.com";
    QTest::newRow("priced edition") << true << "www.card-orders.example.org";
}

// The web address is the edition's, on one line within the window.
void ServiceInfoWindowTest::showsTheEditionsWebAddress() {
    QFETCH(bool, priced);
    QFETCH(QString, webAddress);
    // A window of its own, because the edition's texts are handed over at construction and window_
    // already has the free edition's. It lives on the stack and is not closed here, so it is
    // destroyed once, at the end of the test.
    ServiceInfoWindow window(
        priced ? zentrova::testing::PricedEdition().Texts : FreeEdition().Texts, Fonts());
    const auto* label = Control<QLabel>(window, "Label4");
    QCOMPARE(label->text(), webAddress);
    QVERIFY(label->fontMetrics().horizontalAdvance(webAddress) <= label->width());
}

void ServiceInfoWindowTest::startsWithItsTexts() {
    QCOMPARE(Control<QLabel>(*window_, "Label1")->text(), QStringLiteral("Sign-Up is FREE!!!!!!"));
    QCOMPARE(Control<QLabel>(*window_, "Label2")->text(),
             QStringLiteral("For more information visit our web site!"));
    QCOMPARE(Control<QLabel>(*window_, "Label4")->text(),
             QStringLiteral("www.palvarin.example.com"));
    QCOMPARE(Control<QPushButton>(*window_, "Command1")->text(), QStringLiteral("&OK"));

    auto* text = Control<QPlainTextEdit>(*window_, "Text1");
    // The text box keeps paragraphs apart by line feeds alone.
    QString expected = zentrova::ui::ServiceInformationText();
    // The source text has CR LF between lines, while toPlainText() gives LF: "a\r\nb" is expected
    // back as "a\nb".
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(text->toPlainText(), expected);
    QVERIFY(!text->isReadOnly());
    // The caret starts before the first character with nothing selected; the test of Enter below
    // relies on this.
    QCOMPARE(text->textCursor().position(), 0);
    QVERIFY(!text->textCursor().hasSelection());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void ServiceInfoWindowTest::fixedTextsFitTheirLabels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    QTest::newRow("Label1") << "Label1" << 1;
    QTest::newRow("Label2, broken into two lines") << "Label2" << 2;
    QTest::newRow("Label4") << "Label4" << 1;
}

// Measures each text with its label's own font and word wrapping. The rectangle needed is not
// clipped to the room, so a text that is too long shows up as one wider or higher than the label.
void ServiceInfoWindowTest::fixedTextsFitTheirLabels() {
    QFETCH(QString, name);
    QFETCH(int, lines);
    auto* label = window_->findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    const QRect needed =
        metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5 (%6)")
                            .arg(name)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(label->font().family())));
    // Whole-number division turns the height into a count of lines: with a line spacing of 13, a
    // height of 26 gives 2. This catches a text that fits but breaks into a different number of
    // lines.
    QCOMPARE(needed.height() / metrics.lineSpacing(), lines);
}

void ServiceInfoWindowTest::labelsUseTheDialogFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");  // empty: Tahoma, or DejaVu Sans without it
    QTest::addColumn<int>("pixels");      // 0: 11 px in Tahoma, 10 px in DejaVu Sans
    QTest::addColumn<bool>("bold");
    // The two headings name their family outright, so they are expected in DejaVu Sans in both
    // builds.
    QTest::newRow("Label1, a bold heading") << "Label1"
                                            << "DejaVu Sans" << 17 << true;
    QTest::newRow("Label2, the window's font") << "Label2"
                                               << "" << 0 << false;
    QTest::newRow("Label4, a bold heading") << "Label4"
                                            << "DejaVu Sans" << 24 << true;
    QTest::newRow("Text1, the window's font") << "Text1"
                                              << "" << 0 << false;
    QTest::newRow("Command1, the window's font") << "Command1"
                                                 << "" << 0 << false;
}

void ServiceInfoWindowTest::labelsUseTheDialogFont() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QWidget* control = window_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // An empty family stands for the window's own font. Family and size are filled in together, so
    // the 0 in such a row is never compared.
    if (family.isEmpty()) {
        family = kWithTahoma ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans");
        pixels = kWithTahoma ? 11 : 10;
    }
    // QFontInfo describes the font really used, where QFont only repeats what was asked for. A
    // family that is not installed would therefore show up as its substitute.
    const QFontInfo font(control->font());
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
}

// A screen reader reads each control by the text it shows (the logo by the name in it; the
// information text, which nothing labels, by the window's name), and nothing is described.
void ServiceInfoWindowTest::everyControlIsReadByWhatItShows() {
    // Taken from the edition and not written out again, so the name read aloud follows the address
    // the window was given.
    const QString webAddress = QString::fromStdString(FreeEdition().Texts.ServiceWebAddress);
    const std::vector<std::pair<const char*, QString>> names{
        {"Image1", "Palvarin"},
        {"Label1", "Sign-Up is FREE!!!!!!"},
        {"Label2", "For more information visit our web site!"},
        {"Label4", webAddress},
        {"Text1", "Palvarin"},
        {"Command1", "OK"},
    };
    for (const auto& [control, name] : names) {
        // Qt keeps the interface and frees it with the control, so nothing is deleted here. The
        // button shows "&OK" but is read as "OK": the mark for the shortcut key is not part of the
        // name.
        QAccessibleInterface* read =
            QAccessible::queryAccessibleInterface(Control<QWidget>(*window_, control));
        QCOMPARE(read->text(QAccessible::Name), name);
        QVERIFY2(read->text(QAccessible::Description).isEmpty(), control);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window_.get())->text(QAccessible::Name),
             QStringLiteral("Palvarin"));
}

// A screen reader's review of the screen goes by where each character is painted: the first
// paragraphs' lines lie one below the other, the last sections below the box.
void ServiceInfoWindowTest::aScreenReaderFindsTheTextsCharactersWhereTheyAreShown() {
    ShowActive(*window_);
    auto* text = Control<QPlainTextEdit>(*window_, "Text1");
    QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(text)->textInterface();
    QVERIFY(read != nullptr);
    // Character rectangles come in screen coordinates, so the visible part of the text box is
    // converted to them too. The viewport leaves out the frame and the scroll bar.
    const QRect shown(text->viewport()->mapToGlobal(QPoint(0, 0)), text->viewport()->size());
    const int palvarin = 9;  // "Profile", an empty line, then "Palvarin is a new ..."
    // The line breaks on both sides pick out the heading on its own line and not the same word
    // within a paragraph. Adding 1 steps over the leading break to the "H". A heading not found
    // gives -1 + 1 = 0, the first character, which fails the position checks below.
    const int history = int(text->toPlainText().indexOf(QStringLiteral("\nHistory\n"))) + 1;
    const int services = int(text->toPlainText().indexOf(QStringLiteral("\nServices\n"))) + 1;
    QCOMPARE(read->text(palvarin, palvarin + 8), QStringLiteral("Palvarin"));

    const QRect profileRect = read->characterRect(0);
    const QRect palvarinRect = read->characterRect(palvarin);
    QVERIFY2(shown.contains(profileRect), "the first line is shown");
    QVERIFY2(shown.contains(palvarinRect), "the first paragraph is shown");
    QVERIFY(palvarinRect.top() >= profileRect.bottom());
    QCOMPARE(palvarinRect.left(), profileRect.left());
    QVERIFY(read->characterRect(history).top() > palvarinRect.bottom());
    QVERIFY2(read->characterRect(services).top() > shown.bottom(), "the third section is below");

    // The way back: the middle of a character's rectangle must lead to that character's offset,
    // and a point 40 pixels below the box to none, which is -1.
    QCOMPARE(read->offsetAtPoint(profileRect.center()), 0);
    QCOMPARE(read->offsetAtPoint(palvarinRect.center()), palvarin);
    QCOMPARE(read->offsetAtPoint(shown.bottomRight() + QPoint(0, 40)), -1);

    // Scrolled down by a line, each character is where the box puts its caret when it is there.
    text->verticalScrollBar()->setValue(1);
    // A separate cursor on the same document finds the caret's place without moving the box's own
    // caret, which could scroll the text again.
    QTextCursor atPalvarin(text->document());
    atPalvarin.setPosition(palvarin);
    const QPoint caret = text->viewport()->mapToGlobal(text->cursorRect(atPalvarin).topLeft());
    // First shows that the text really moved up; otherwise the comparison that follows would prove
    // nothing about scrolling.
    QVERIFY(caret.y() < palvarinRect.top());
    QCOMPARE(read->characterRect(palvarin).topLeft(), caret);
    QCOMPARE(read->offsetAtPoint(profileRect.center()), -1);  // the empty line is there now
}

// Flat review reads what lies in the window: a character is as large as the part of it that
// the box shows, and one scrolled out of sight lies outside the window, above or below it.
void ServiceInfoWindowTest::aScreenReaderFindsOnlyWhatTheBoxShowsInTheWindow() {
    ShowActive(*window_);
    auto* text = Control<QPlainTextEdit>(*window_, "Text1");
    QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(text)->textInterface();
    const QRect shown(text->viewport()->mapToGlobal(QPoint(0, 0)), text->viewport()->size());
    const QRect inWindow(window_->mapToGlobal(QPoint(0, 0)), window_->size());
    const int services = int(text->toPlainText().indexOf(QStringLiteral("\nServices\n"))) + 1;

    const QRect below = read->characterRect(services);
    // A character out of sight keeps its width but has no height, which tells it from one that is
    // partly shown.
    QCOMPARE(below.height(), 0);
    QVERIFY(below.width() > 0);
    // QRect's bottom() is the last row inside: for rows 0 to 295 it is 295, so the top must be 297
    // or more. One row is left free between the window and the hidden text.
    QVERIFY2(below.top() > inWindow.bottom() + 1, "below the window, not on its last row");
    int cut = 0;
    // Goes through the whole text and lets each character be in one of two states: with some
    // height and wholly inside the box, or with no height and clear of the window above or below.
    // Anything between, such as a rectangle reaching past the box's edge, fails with its offset.
    for (int offset = 0; offset < read->characterCount(); ++offset) {
        const QRect rect = read->characterRect(offset);
        const bool inTheBox = rect.height() > 0 && rect.top() >= shown.top() &&
                              rect.bottom() <= shown.bottom() && rect.left() >= shown.left() &&
                              rect.left() + rect.width() <= shown.left() + shown.width();
        const bool outOfTheWindow =
            rect.height() == 0 && rect.width() > 0 &&
            (rect.top() > inWindow.bottom() + 1 || rect.top() < inWindow.top() - 1);
        QVERIFY2(inTheBox || outOfTheWindow, qPrintable(QStringLiteral("offset %1").arg(offset)));
        // Counts characters whose rectangle ends exactly on the box's last row. If a partly
        // visible line were reported as hidden, each of its characters would still pass the check
        // above, and only this count would show it.
        cut += rect.height() > 0 && rect.bottom() == shown.bottom() ? 1 : 0;
    }
    QVERIFY2(cut > 0, "the line the box's bottom edge cuts is there, as far as it is shown");

    // Scrolling to the end puts the first character above the box, to try the other direction.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    const QRect above = read->characterRect(0);
    QCOMPARE(above.height(), 0);
    QVERIFY2(above.top() < inWindow.top() - 1, "above the window, not on its first row");
}

// Each line runs from its first character to the next line's: the blank where a paragraph
// wraps and the paragraph's end belong to the line they end.
void ServiceInfoWindowTest::aScreenReaderWalksTheTextsLinesWithoutAGap() {
    ShowActive(*window_);
    auto* text = Control<QPlainTextEdit>(*window_, "Text1");
    QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(text)->textInterface();
    int start = -1;
    int end = -1;
    // Offset 3 lies inside "Profile". The line has seven letters and its line break, so it runs
    // from 0 to 8, where the end is the first offset no longer in it.
    QCOMPARE(read->textAtOffset(3, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("Profile\n"));
    QCOMPARE(std::pair(start, end), std::pair(0, 8));
    // Offset 8 is the empty line, which holds nothing but its own break and so runs from 8 to 9.
    QCOMPARE(read->textAtOffset(8, QAccessible::LineBoundary, &start, &end), QStringLiteral("\n"));
    QCOMPARE(std::pair(start, end), std::pair(8, 9));
    QCOMPARE(read->textAfterOffset(8, QAccessible::LineBoundary, &start, &end).left(20),
             QStringLiteral("Palvarin is a new In"));
    // Kept aside because the calls that follow write over start and end.
    const int firstWrapped = end;
    QVERIFY(firstWrapped > 9);
    QCOMPARE(text->toPlainText().at(firstWrapped - 1), QLatin1Char(' '));  // the blank it wraps at
    // Asking at the blank itself must give the line it ends and not the one after it.
    QCOMPARE(read->textAtOffset(firstWrapped - 1, QAccessible::LineBoundary, &start, &end).left(20),
             QStringLiteral("Palvarin is a new In"));
    QCOMPARE(read->textBeforeOffset(9, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("\n"));

    int lines = 0;
    // Each line's end is the next question's offset. A gap or an overlap makes start differ from
    // that offset, and requiring end to lie past start also keeps the loop from running forever on
    // an empty line range.
    for (int at = 0; at < read->characterCount(); at = end, ++lines) {
        read->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, at);
        QVERIFY(end > start);
    }
    // The last line has to reach the end of the text, so no characters are left over.
    QCOMPARE(end, read->characterCount());
    QVERIFY(lines > 14);  // 14 paragraphs, some of them wrapped
}

// An editable QPlainTextEdit by default takes Tab as a character to type, so this also shows that
// the box passes the key on. With two stops in the chain, Tab from the button wraps round to the
// text, and Shift+Tab from the text wraps back to the button.
void ServiceInfoWindowTest::focusStartsInTheTextAndTabGoesToOk() {
    ShowActive(*window_);
    auto* text = Control<QWidget>(*window_, "Text1");
    auto* ok = Control<QWidget>(*window_, "Command1");
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ok);
}

void ServiceInfoWindowTest::enterInTheTextStartsANewLine_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void ServiceInfoWindowTest::enterInTheTextStartsANewLine() {
    QFETCH(int, key);
    ShowActive(*window_);
    auto* text = Control<QPlainTextEdit>(*window_, "Text1");
    // blockCount() counts paragraphs and not wrapped lines, so one new break adds exactly 1
    // however the text is wrapped. The caret is still at the start, which puts the break before
    // "Profile".
    const int lines = text->blockCount();
    QSignalSpy closed(window_.data(), &ServiceInfoWindow::closed);
    QTest::keyClick(text, Qt::Key(key));
    QCOMPARE(text->blockCount(), lines + 1);
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("\nProfile")));
    // Both checks are needed: OK hides the window without sending closed unless told otherwise, so
    // the signal alone would miss a key press that reached the button.
    QVERIFY(window_->isVisible());
    QCOMPARE(closed.count(), 0);
}

void ServiceInfoWindowTest::escapeLeavesTheWindowOpen_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the text") << "Text1";
    QTest::newRow("on OK") << "Command1";
}

void ServiceInfoWindowTest::escapeLeavesTheWindowOpen() {
    QFETCH(QString, focus);
    ShowActive(*window_);
    // Escape is tried from each control that takes the focus, since the key goes to the focused
    // one first and each could treat it differently.
    QWidget* control = window_->findChild<QWidget*>(focus);
    control->setFocus();
    QSignalSpy closed(window_.data(), &ServiceInfoWindow::closed);
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(window_->isVisible());
    QCOMPARE(closed.count(), 0);
}

void ServiceInfoWindowTest::okHidesTheWindowAndKeepsIt_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse click") << "click";
    QTest::newRow("Space on the focused button") << "space";
    QTest::newRow("Enter on the focused button") << "enter";
    QTest::newRow("keypad Enter on the focused button") << "keypad enter";
}

void ServiceInfoWindowTest::okHidesTheWindowAndKeepsIt() {
    QFETCH(QString, how);
    ShowActive(*window_);
    auto* ok = Control<QPushButton>(*window_, "Command1");
    // The spies record only what is sent after they are made, so they come before the click or
    // key.
    QSignalSpy closed(window_.data(), &ServiceInfoWindow::closed);
    QSignalSpy hiding(window_.data(), &ServiceInfoWindow::hiding);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        // Reaches the button by Tab, as at the keyboard, and checks that it has the focus, so that
        // the key is tried on a focused button.
        QTest::keyClick(Control<QWidget>(*window_, "Text1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        if (how == QLatin1String("space")) {
            QTest::keyClick(ok, Qt::Key_Space);
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(ok, Qt::Key_Return);
        } else {
            // The keypad's key is a different code from Return and carries the keypad modifier.
            QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
        }
    }
    QVERIFY(window_->isHidden());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(hiding.count(), 1);
    QCOMPARE(hiding.front().front().toBool(), true);  // it had the keyboard until then
    // Runs any deletion the window may have asked for. Without this step a window about to be
    // deleted would still be there, and the check that it is kept would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window_.isNull());
}

// Hidden while another window has the keyboard, it says so: the keyboard is not its to give.
void ServiceInfoWindowTest::hidingWhileInactiveSaysItHadNoKeyboard() {
    ShowActive(*window_);
    // Showing a second window and waiting for it to become active takes the keyboard away from the
    // first, which stays visible.
    QWidget other;
    ShowActive(other);
    QSignalSpy hiding(window_.data(), &ServiceInfoWindow::hiding);
    window_->hide();
    QCOMPARE(hiding.count(), 1);
    QCOMPARE(hiding.front().front().toBool(), false);
    window_->hide();  // already hidden: nothing more
    QCOMPARE(hiding.count(), 1);
}

void ServiceInfoWindowTest::okClosesTheWindowOnceAskedTo() {
    ShowActive(*window_);
    // Changes what OK does, from hiding the window to closing it. The closed signal then comes
    // once, and the window deletes itself.
    window_->SetOkCloses(true);
    QSignalSpy closed(window_.data(), &ServiceInfoWindow::closed);
    QTest::mouseClick(Control<QPushButton>(*window_, "Command1"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    // A deferred deletion waits for the event loop, which does not run between these lines, so it
    // is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window_.isNull());
}

void ServiceInfoWindowTest::closeBoxClosesAndDeletesTheWindow() {
    // The window has to be shown first: windowHandle() is null until the native window has been
    // created.
    ShowActive(*window_);
    QSignalSpy closed(window_.data(), &ServiceInfoWindow::closed);
    // What the window system asks when the buyer clicks the close box.
    window_->windowHandle()->close();
    QCOMPARE(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window_.isNull());
}

// Creates a QApplication before running the tests, which widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(ServiceInfoWindowTest)
#include "ServiceInfoWindowTest.moc"
