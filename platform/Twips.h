#pragma once

namespace quilo {

// Stored positions are in twips, fifteen to the pixel.
constexpr int TwipsPerPixel = 15;
constexpr double TwipsToPixels(double twips) { return twips / TwipsPerPixel; }
constexpr double PixelsToTwips(double pixels) { return pixels * TwipsPerPixel; }

} // namespace quilo
