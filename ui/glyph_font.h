#pragma once

// The field's built-in 8 x 8 pixel font: the capitals A..Z (glyphs 1..26) for
// scent marks and the four heading marks (27..30) drawn on ants.

#include <array>
#include <cstdint>
#include <string_view>

#include <QtGlobal>

#include "colors.h"

class QImage;

namespace colonyx {

inline constexpr int GlyphSize = 8;     // pixels per side
inline constexpr int GlyphCount = 30;   // glyphs 1..30

// Glyph n (1..30) is GlyphFont[n - 1]: 64 characters, 8 rows of 8, top row
// first, leftmost pixel first. 'W' marks a lit pixel, 'i' an unlit one.
extern const std::array<std::string_view, GlyphCount> GlyphFont;

// A font character is lit when its bit 5 (value 32) is clear: 'W' yes, 'i' no.
constexpr bool GlyphCharLit(char c) { return (static_cast<unsigned char>(c) & 0x20u) == 0; }

// The glyph that a character code selects: ch AND 0x9F, so letters of either
// case share a glyph and codes 128..255 select none. 0 means nothing to draw.
constexpr int GlyphIndexFor(uint8_t ch) {
    const int g = ch & 0x9F;
    return g >= 1 && g <= GlyphCount ? g : 0;
}

// The lit pixels of glyph g (1..30): bit r * 8 + c for row r, column c.
uint64_t GlyphMask(int g);

// Paints glyph g (1..30) in `color` on 24-bit RGB pixels (`top` is pixel
// (0, 0), `stride` bytes per row) with its top-left corner at (x, y); the
// glyph must lie wholly inside the picture. The renderer's fast path.
inline void PaintGlyphRgb888(int g, int x, int y, uchar* top, qsizetype stride, TColor color) {
    uchar* const origin = top + y * stride + x * 3;
    for (uint64_t bits = GlyphMask(g); bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
        uchar* pixel = origin + (i / GlyphSize) * stride + (i % GlyphSize) * 3;
        pixel[0] = static_cast<uchar>(RedOf(color));
        pixel[1] = static_cast<uchar>(GreenOf(color));
        pixel[2] = static_cast<uchar>(BlueOf(color));
    }
}

// Sets the lit pixels of the glyph selected by ch, with its top-left corner at
// (x, y), to color; every other pixel stays as it was. Pixels that fall outside
// the canvas are skipped.
void DrawGlyph(uint8_t ch, int x, int y, QImage& canvas, TColor color);

}  // namespace colonyx
