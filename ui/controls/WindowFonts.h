#pragma once

#include <QFont>
#include <QString>

namespace zentrova::ui {

// The fonts of both windows, loaded once when the program starts and passed to each window.
// The windows were drawn for MS Sans Serif 8.25 pt at 96 dots per inch; Wine's Tahoma comes
// close enough that every fixed text fits its control as it did there (bold is the regular face
// emboldened, see WindowFonts.cpp). Sizes are in pixels, so that the layout stays in logical
// pixels.
struct WindowFonts {
    QFont regular;     // 8.25 pt (11 px), normal weight; also the service window's dialog font
    QFont window;      // the order window's font: 8.25 pt, bold
    QFont total;       // Label3: 8.25 pt, bold italic
    QFont cardMarks;   // Picture2: 13.5 pt (18 px), bold
    QFont signUp;      // the service window's slogan, 13.5 pt bold
    QFont webAddress;  // the service window's web address, 18 pt bold
    bool tahoma = false;

    // Tahoma from Wine's fonts when they are installed (Debian package fonts-wine), otherwise
    // the fallback. Loaded once per program.
    static const WindowFonts& Standard();

    // Tahoma registered from fontDirectory; the fallback when its files are missing there.
    static WindowFonts Load(const QString& fontDirectory);

    // DejaVu Sans, a size smaller, so that the same texts still fit.
    static WindowFonts Fallback();

    static int PixelsForPoints(double points);  // at 96 dots per inch

    // Makes Qt's default font the windows' typeface, at its own size.
    void MakeDefaultTypeface() const;
};

}  // namespace zentrova::ui
