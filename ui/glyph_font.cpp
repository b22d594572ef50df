/*
 * Holds the field font as 30 text bitmaps and checks their length at compile time. Each bitmap
 * becomes a 64-bit mask of lit pixels, and GlyphMask hands those masks to the renderer. DrawGlyph
 * paints from the same masks. When the canvas is Format_RGB888 and the glyph lies wholly inside,
 * it takes the PaintGlyphRgb888 path. Otherwise it walks the mask pixel by pixel, skipping pixels
 * off the canvas, and uses setPixel for any other format.
 */
#include "glyph_font.h"

#include <QImage>

namespace colonyx {

namespace {

// Each entry is eight 8-character literals joined into one 64-character view, row by row. A row
// with a character too many or too few shifts every later pixel, and wellFormed catches that only
// through the total length.
constexpr std::array<std::string_view, GlyphCount> kGlyphs{
    // 1 A
    "iiiiiiii"
    "iiWWWWii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWWWWWWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iiiiiiii",
    // 2 B
    "iiiiiiii"
    "iWWWWiii"
    "iWiiiWii"
    "iWWWWiii"
    "iWiiiWii"
    "iWiiiWii"
    "iWWWWiii"
    "iiiiiiii",
    // 3 C
    "iiiiiiii"
    "iiWWWWii"
    "iWiiiiWi"
    "iWiiiiii"
    "iWiiiiii"
    "iWiiiiWi"
    "iiWWWWii"
    "iiiiiiii",
    // 4 D
    "iiiiiiii"
    "iWWWWWii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWWWWWii"
    "iiiiiiii",
    // 5 E
    "iiiiiiii"
    "iWWWWWWi"
    "iWiiiiii"
    "iWWWWWii"
    "iWiiiiii"
    "iWiiiiii"
    "iWWWWWWi"
    "iiiiiiii",
    // 6 F
    "iiiiiiii"
    "iWWWWWWi"
    "iWiiiiii"
    "iWWWWWii"
    "iWiiiiii"
    "iWiiiiii"
    "iWiiiiii"
    "iiiiiiii",
    // 7 G
    "iiiiiiii"
    "iiWWWWii"
    "iWiiiiWi"
    "iWiiiiii"
    "iWiiWWWi"
    "iWiiiiWi"
    "iiWWWWii"
    "iiiiiiii",
    // 8 H
    "iiiiiiii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWWWWWWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iiiiiiii",
    // 9 I
    "iiiiiiii"
    "iWWWWWWi"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iWWWWWWi"
    "iiiiiiii",
    // 10 J
    "iiiiiiii"
    "iWWWWWWi"
    "iiiiiiWi"
    "iiiiiiWi"
    "iiiiiiWi"
    "iWiiiiWi"
    "iiWWWWii"
    "iiiiiiii",
    // 11 K
    "iiiiiiii"
    "iWiiiWii"
    "iWiiWiii"
    "iWWWiiii"
    "iWiiWiii"
    "iWiiiWii"
    "iWiiiiWi"
    "iiiiiiii",
    // 12 L
    "iiiiiiii"
    "iWiiiiii"
    "iWiiiiii"
    "iWiiiiii"
    "iWiiiiii"
    "iWiiiiii"
    "iWWWWWWi"
    "iiiiiiii",
    // 13 M
    "iiiiiiii"
    "WiiiiiiW"
    "WWiiiiWW"
    "WiWiiWiW"
    "WiiWWiiW"
    "WiiiiiiW"
    "WiiiiiiW"
    "iiiiiiii",
    // 14 N
    "iiiiiiii"
    "iWiiiiWi"
    "iWWiiiWi"
    "iWiWiiWi"
    "iWiiWiWi"
    "iWiiiWWi"
    "iWiiiiWi"
    "iiiiiiii",
    // 15 O
    "iiiiiiii"
    "iiWWWWii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iiWWWWii"
    "iiiiiiii",
    // 16 P
    "iiiiiiii"
    "iWWWWWii"
    "iWiiiiWi"
    "iWWWWWii"
    "iWiiiiii"
    "iWiiiiii"
    "iWiiiiii"
    "iiiiiiii",
    // 17 Q
    "iiiiiiii"
    "iiWWWWii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiWiWi"
    "iWiiiWWi"
    "iiWWWWWi"
    "iiiiiiii",
    // 18 R
    "iiiiiiii"
    "iWWWWWii"
    "iWiiiiWi"
    "iWWWWWii"
    "iWiiWiii"
    "iWiiiWii"
    "iWiiiiWi"
    "iiiiiiii",
    // 19 S
    "iiiiiiii"
    "iiWWWWWi"
    "iWiiiiii"
    "iiWWiiii"
    "iiiiWWii"
    "iiiiiiWi"
    "iWWWWWii"
    "iiiiiiii",
    // 20 T
    "iiiiiiii"
    "iWWWWWWi"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiiiiii",
    // 21 U
    "iiiiiiii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iiWWWWii"
    "iiiiiiii",
    // 22 V
    "iiiiiiii"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iWiiiiWi"
    "iiWiiWii"
    "iiiWWiii"
    "iiiiiiii",
    // 23 W
    "iiiiiiii"
    "WiiiiiiW"
    "WiiiiiiW"
    "WiiiWiiW"
    "WiiiWiiW"
    "iWiWiWiW"
    "iiWiiiWi"
    "iiiiiiii",
    // 24 X
    "iiiiiiii"
    "iWiiiiWi"
    "iiWiiWii"
    "iiiWWiii"
    "iiiWWiii"
    "iiWiiWii"
    "iWiiiiWi"
    "iiiiiiii",
    // 25 Y
    "iiiiiiii"
    "iWiiiiWi"
    "iiWiiWii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiWWiii"
    "iiiiiiii",
    // 26 Z
    "iiiiiiii"
    "iWWWWWWi"
    "iiiiiWii"
    "iiiiWiii"
    "iiiWiiii"
    "iiWiiiii"
    "iWWWWWWi"
    "iiiiiiii",
    // 27 mark: heading 0, up
    "iiiWWiii"
    "iiWiiWii"
    "iiWiiWii"
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiiii",
    // 28 mark: heading 1, right
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiWWi"
    "iiiiiiiW"
    "iiiiiiiW"
    "iiiiiWWi"
    "iiiiiiii"
    "iiiiiiii",
    // 29 mark: heading 2, down
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiiii"
    "iiiiiiii"
    "iiWiiWii"
    "iiWiiWii"
    "iiiWWiii",
    // 30 mark: heading 3, left
    "iiiiiiii"
    "iiiiiiii"
    "iWWiiiii"
    "Wiiiiiii"
    "Wiiiiiii"
    "iWWiiiii"
    "iiiiiiii"
    "iiiiiiii",
};

constexpr bool wellFormed() {
    for (const std::string_view glyph : kGlyphs) {
        // Only the length is checked; every character is judged by GlyphCharLit's bit test, so a
        // character other than 'W' or 'i' counts as lit or unlit by its bit 5 alone.
        if (glyph.size() != GlyphSize * GlyphSize) return false;
    }
    return true;
}
static_assert(wellFormed(), "every glyph holds 64 characters");

// One bit per pixel, bit r * 8 + c for row r and column c, so painting skips
// the unlit pixels without looking at them.
constexpr std::array<uint64_t, GlyphCount> buildMasks() {
    std::array<uint64_t, GlyphCount> masks{};
    for (int g = 0; g < GlyphCount; ++g) {
        for (int i = 0; i < GlyphSize * GlyphSize; ++i) {
            // The index runs row-major, so the character in row 1, column 2 (i = 10) sets bit 10.
            if (GlyphCharLit(kGlyphs[g][i])) masks[g] |= uint64_t{1} << i;
        }
    }
    return masks;
}
// A constexpr array is constant-initialized, so the masks are ready before any dynamic initializer
// that calls GlyphMask.
constexpr std::array<uint64_t, GlyphCount> kMasks = buildMasks();

}  // namespace

// The exported views refer to the same literals as kGlyphs.
const std::array<std::string_view, GlyphCount> GlyphFont = kGlyphs;

// g is 1-based and is not range-checked here; callers pass 1..30.
uint64_t GlyphMask(int g) { return kMasks[g - 1]; }

void DrawGlyph(uint8_t ch, int x, int y, QImage& canvas, TColor color) {
    // Codes without a glyph return early: ' ' is 32, and 32 & 0x9F is 0. 'a' (97) and 'A' (65)
    // both become 1.
    const int g = GlyphIndexFor(ch);
    if (g == 0) return;
    const int width = canvas.width();
    const int height = canvas.height();
    const bool packed = canvas.format() == QImage::Format_RGB888;
    // The raw pointer is used only for the packed format.
    uchar* const top = packed ? canvas.bits() : nullptr;
    const qsizetype stride = canvas.bytesPerLine();
    // With width 512, x = 504 still passes (504 + 8 = 512), while x = 505 falls through to the
    // loop below, which drops column 512.
    if (packed && x >= 0 && y >= 0 && x + GlyphSize <= width && y + GlyphSize <= height) {
        PaintGlyphRgb888(g, x, y, top, stride, color);
        return;
    }
    // Clearing the lowest set bit visits each lit pixel once, and the loop guard keeps the
    // count-trailing-zeros builtin from ever seeing 0.
    for (uint64_t bits = kMasks[g - 1]; bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
        const int px = x + i % GlyphSize;
        const int py = y + i / GlyphSize;
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        if (packed) {
            // Packed rows hold 3 bytes per pixel in red, green, blue order, and `stride` may
            // exceed width * 3.
            uchar* pixel = top + py * stride + px * 3;
            pixel[0] = static_cast<uchar>(RedOf(color));
            pixel[1] = static_cast<uchar>(GreenOf(color));
            pixel[2] = static_cast<uchar>(BlueOf(color));
        } else {
            // setPixel converts the RGB value to whatever format the canvas has.
            canvas.setPixel(px, py, qRgb(static_cast<int>(RedOf(color)), static_cast<int>(GreenOf(color)),
                                         static_cast<int>(BlueOf(color))));
        }
    }
}

}  // namespace colonyx
