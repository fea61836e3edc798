#pragma once

#include <QColor>
#include <QPalette>

namespace zentrova::ui::classic {

inline const QColor kLightGrey{0xC0, 0xC0, 0xC0};  // the window's back colour and the 3-D face
inline const QColor kDarkGrey{0x80, 0x80, 0x80};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kBlue{0x00, 0x00, 0xFF};

// The classic light-grey desktop: 3-D face C0C0C0, white window background, black text.
QPalette Palette();

}  // namespace zentrova::ui::classic
