#include "ui/controls/WindowFonts.h"

#include <QApplication>

#include <QDir>
#include <QFontDatabase>
#include <cmath>

namespace zentrova::ui {
namespace {

const QString kWineFontDirectory = QStringLiteral("/usr/share/wine/fonts");
constexpr double kRegularPoints = 8.25;
constexpr double kCardMarksPoints = 13.5;
// DejaVu Sans is wider than Tahoma: at 10 px its texts take about the room Tahoma's take at
// 11 px.
constexpr int kFallbackPixels = 10;

// Wine's Tahoma Bold (tahomabd.ttf) has the widths of a bold face but strokes no heavier than
// the regular one, so that bold texts would not look bold. The program registers the regular
// face only and lets the font engine embolden it; half a pixel between letters gives it the
// bold face's widths again, on which the window's texts were measured.
constexpr qreal kSyntheticBoldLetterSpacing = 0.5;

QFont MakeFont(const QString& family, int pixels, bool bold, bool italic, bool synthesizedBold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Set on every font, so that no control inherits the window font's spacing.
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          bold && synthesizedBold ? kSyntheticBoldLetterSpacing : 0.0);
    font.setItalic(italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

// The service window's large bold headings. Wine's Tahoma Bold hardly differs from its regular
// weight at these sizes, so they take DejaVu Sans Bold, which reads as bold, with or without
// Tahoma.
QFont HeadingFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

WindowFonts MakeFonts(const QString& family, int pixels, bool tahoma) {
    WindowFonts fonts;
    fonts.regular = MakeFont(family, pixels, false, false, tahoma);
    fonts.window = MakeFont(family, pixels, true, false, tahoma);
    fonts.total = MakeFont(family, pixels, true, true, tahoma);
    fonts.cardMarks =
        MakeFont(family, WindowFonts::PixelsForPoints(kCardMarksPoints), true, false, tahoma);
    // 13.5 pt would be 18 px; at 17 px DejaVu's wider letters still fit the slogan's label.
    fonts.signUp = HeadingFont(17);
    fonts.webAddress = HeadingFont(WindowFonts::PixelsForPoints(18));
    fonts.tahoma = tahoma;
    return fonts;
}

// The family name, or empty when the file is missing or unreadable.
QString RegisterTahoma(const QString& fontDirectory) {
    const int id = QFontDatabase::addApplicationFont(
        QDir(fontDirectory).filePath(QStringLiteral("tahoma.ttf")));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return id < 0 || families.isEmpty() ? QString() : families.front();
}

}  // namespace

int WindowFonts::PixelsForPoints(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

const WindowFonts& WindowFonts::Standard() {
    static const WindowFonts fonts = Load(kWineFontDirectory);
    return fonts;
}

WindowFonts WindowFonts::Load(const QString& fontDirectory) {
    const QString family = RegisterTahoma(fontDirectory);
    if (family.isEmpty()) {
        return Fallback();
    }
    return MakeFonts(family, PixelsForPoints(kRegularPoints), true);
}

void WindowFonts::MakeDefaultTypeface() const {
    // The text boxes lay out their first, empty line in the default font, which would otherwise
    // load a second face (DejaVu Sans) only for that; and the message boxes read in the typeface
    // of the windows.
    QFont defaultFont = QApplication::font();
    defaultFont.setFamily(regular.family());
    QApplication::setFont(defaultFont);
}

WindowFonts WindowFonts::Fallback() {
    return MakeFonts(QStringLiteral("DejaVu Sans"), kFallbackPixels, false);
}

}  // namespace zentrova::ui
