/*
 * Supplies the order window's set of fonts, built from Tahoma files in a given directory or,
 * failing that, from DejaVu Sans. Load registers the files with Qt and passes the family name it
 * gets back to MakeFonts; an empty name sends it to Fallback. Standard does this once and hands
 * out the same set from then on, so its first call needs a running Qt application, as the font
 * database does.
 */
#include "ui/OrderFonts.h"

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

QFont MakeFont(const QString& family, int pixels, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

// The pixel size applies to all but the card marks, which come out at 18 px in either family.
OrderFonts MakeFonts(const QString& family, int pixels, bool tahoma) {
    OrderFonts fonts;
    fonts.regular = MakeFont(family, pixels, false, false);
    fonts.window = MakeFont(family, pixels, true, false);
    fonts.total = MakeFont(family, pixels, true, true);
    fonts.cardMarks = MakeFont(family, OrderFonts::PixelsForPoints(kCardMarksPoints), true, false);
    fonts.tahoma = tahoma;
    return fonts;
}

// The family name, or empty when either file is missing or unreadable.
QString RegisterTahoma(const QString& fontDirectory) {
    const QDir directory(fontDirectory);
    QString family;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(directory.filePath(QLatin1String(file)));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Qt answers -1 for a file it cannot load. One failure rejects the whole family, so
        // regular and bold text never come from different fonts.
        if (id < 0 || families.isEmpty()) {
            return {};
        }
        family = families.front();
    }
    return family;
}

}  // namespace

int OrderFonts::PixelsForPoints(double points) {
    // At 96 dots per inch, 8.25 points give exactly 11 pixels and 13.5 points give 18.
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
