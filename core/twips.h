#pragma once
// Positions and sizes of the old windows are in twips; on screen 15 twips make one pixel.
namespace corvanta {
constexpr int kTwipsPerPixel = 15;
constexpr int twips(int t) { return (t + kTwipsPerPixel / 2) / kTwipsPerPixel; }
}  // namespace corvanta
