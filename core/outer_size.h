#pragma once
// The forms give a window's size as its outer Width and Height, frame included, where Qt sizes a
// window's inside. Of the outer height the caption bar takes 400 twips; the borders are not
// reckoned, so the outer width is the inside's.
#include <QSize>

#include "core/twips.h"

namespace corvanta {

constexpr int kCaptionBarTwips = 400;

// The inside height of a window whose outer height is `outerTwips`, both in twips.
constexpr int insideHeightTwips(int outerTwips) { return outerTwips - kCaptionBarTwips; }
// The outer height of a window whose inside is `insideTwips` high, both in twips.
constexpr int outerHeightTwips(int insideTwips) { return insideTwips + kCaptionBarTwips; }
// The inside, in pixels, of a window whose outer size is `outer` pixels.
inline QSize insideSize(QSize outer) { return {outer.width(), outer.height() - twips(kCaptionBarTwips)}; }

}  // namespace corvanta
