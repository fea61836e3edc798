#include "ui/controls/OrderFonts.h"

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

OrderFonts MakeFonts(const QString& family, int pixels, bool tahoma) {
    OrderFonts fonts;
    fonts.regular = MakeFont(family, pixels, false, false, tahoma);
    fonts.window = MakeFont(family, pixels, true, false, tahoma);
    fonts.total = MakeFont(family, pixels, true, true, tahoma);
    fonts.cardMarks =
        MakeFont(family, OrderFonts::PixelsForPoints(kCardMarksPoints), true, false, tahoma);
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

int OrderFonts::PixelsForPoints(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

const OrderFonts& OrderFonts::Standard() {
    static const OrderFonts fonts = Load(kWineFontDirectory);
    return fonts;
}

OrderFonts OrderFonts::Load(const QString& fontDirectory) {
    const QString family = RegisterTahoma(fontDirectory);
    if (family.isEmpty()) {
        return Fallback();
    }
    return MakeFonts(family, PixelsForPoints(kRegularPoints), true);
}

OrderFonts OrderFonts::Fallback() {
    return MakeFonts(QStringLiteral("DejaVu Sans"), kFallbackPixels, false);
}

}  // namespace zentrova::ui
