#pragma once

// Colour values: red in bits 0..7, green 8..15, blue 16..23, bits 24..31 zero.

#include <cstdint>

#include "random.h"

namespace colonyx {

using TColor = uint32_t;

constexpr TColor MakeColor(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
constexpr uint32_t RedOf(TColor c) { return c & 0xFF; }
constexpr uint32_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint32_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }

// Colour (r, g, b) at brightness level 0..255, each channel round(c x level / 255).
// All-zero r, g, b draws a random colour first: Random(255) for r, g, b in that order.
TColor ShadeColor(RandomSource& random, int32_t r, int32_t g, int32_t b, int32_t level);

// Scales the three channels of a colour by level / 255; bits 24..31 are dropped.
TColor ScaleColor(TColor color, int32_t level);

// Channel-wise 255 - c, bits 24..31 clear.
constexpr TColor Complement(TColor c) { return (~c) & 0xFFFFFFu; }

}  // namespace colonyx
