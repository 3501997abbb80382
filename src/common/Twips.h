#pragma once

// Twips (1/1440 inch) <-> device pixels: pixels = twips * dpi / 1440.
namespace vellum {

constexpr int kTwipsPerInch = 1440;

// Round to the nearest integer, a half going to the even neighbour.
long RoundHalfEven(double value);

int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);

} // namespace vellum
