#pragma once

#include <QRect>

namespace zentrova::ui {

// Both windows are laid out in twips, 1/1440 inch, as they were designed: 15 twips make one
// pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel, halves up: rounding down would shrink every size that is not a whole
// number of pixels, and the 12-twip overlaps of neighbouring text boxes would vanish.
constexpr int Pixels(int twips) {
    return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

}  // namespace zentrova::ui
