#pragma once
// Positions and sizes of the old windows are in twips; on screen 15 twips make one pixel.
#include <QRect>

namespace corvanta {
constexpr int kTwipsPerPixel = 15;
constexpr int twips(int t) { return (t + kTwipsPerPixel / 2) / kTwipsPerPixel; }
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
}  // namespace corvanta
