/*
 * Builds the palette in two passes: the shared colours and three shades of its own go to every
 * colour group, then the disabled group gets its exceptions.
 */
#include "ui/controls/ClassicPalette.h"

namespace zentrova::ui::classic {

QPalette Palette() {
    QPalette palette;
    palette.setColor(QPalette::Window, kLightGrey);
    palette.setColor(QPalette::Button, kLightGrey);
    palette.setColor(QPalette::WindowText, kBlack);
    palette.setColor(QPalette::ButtonText, kBlack);
    palette.setColor(QPalette::Base, kWhite);
    palette.setColor(QPalette::Text, kBlack);
    palette.setColor(QPalette::Light, kWhite);
    palette.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    palette.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    palette.setColor(QPalette::Dark, kDarkGrey);
    palette.setColor(QPalette::Shadow, kBlack);
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::HighlightedText, kWhite);
    // Without a group, setColor writes the active, inactive and disabled colours alike, so this
    // loop must follow the calls above; run earlier, its grey would be overwritten with black.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, kDarkGrey);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, kWhite);
    return palette;
}

}  // namespace zentrova::ui::classic
