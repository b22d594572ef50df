#include <gtest/gtest.h>

#include <QImage>

#include "field_renderer.h"
#include "glyph_font.h"

namespace colonyx {
namespace {

constexpr TColor kInk = MakeColor(10, 200, 30);
constexpr TColor kPaper = MakeColor(90, 80, 70);

QImage paper(int size = 16) {
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(QColor(int(RedOf(kPaper)), int(GreenOf(kPaper)), int(BlueOf(kPaper))));
    return image;
}

// The glyph's lit pixels as the font table spells them.
bool fontLit(int glyph, int row, int col) { return GlyphCharLit(GlyphFont[glyph - 1][row * 8 + col]); }

TEST(GlyphFont, FontTableSpellsTheLettersAndMarks) {
    EXPECT_EQ(GlyphFont[0].substr(8, 8), "iiWWWWii");   // A, row 1
    EXPECT_EQ(GlyphFont[10].substr(24, 8), "iWWWiiii");  // K, row 3
    EXPECT_EQ(GlyphFont[26].substr(0, 8), "iiiWWiii");   // heading 0: cap at the top edge
    EXPECT_EQ(GlyphFont[27].substr(24, 8), "iiiiiiiW");  // heading 1: at the right edge
    EXPECT_EQ(GlyphFont[28].substr(56, 8), "iiiWWiii");  // heading 2: at the bottom edge
    EXPECT_EQ(GlyphFont[29].substr(24, 8), "Wiiiiiii");  // heading 3: at the left edge
}

TEST(GlyphFont, CodeSelectsGlyphByClearingBitsFiveAndSix) {
    struct Row {
        const char* name;
        uint8_t code;
        int glyph;  // 0: nothing drawn
    };
    const Row rows[] = {
        {"A", 'A', 1},           {"a", 'a', 1},          {"K", 'K', 11},         {"k draws K", 'k', 11},
        {"Z", 'Z', 26},          {"91 heading 0", 91, 27}, {"94 heading 3", 94, 30}, {"123 heading 0", 123, 27},
        {"digit 0 as P", '0', 16}, {"digit 9 as Y", '9', 25}, {"33 as A", 33, 1},      {"62 as heading 3", 62, 30},
        {"0", 0, 0},             {"31", 31, 0},          {"space", 32, 0},       {"63", 63, 0},
        {"@ no scent", 64, 0},   {"95", 95, 0},          {"96", 96, 0},          {"127", 127, 0},
        {"128", 128, 0},         {"155", 155, 0},        {"200", 200, 0},        {"255", 255, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GlyphIndexFor(row.code), row.glyph);
        QImage image = paper();
        DrawGlyph(row.code, 4, 3, image, kInk);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inGlyph = x >= 4 && x < 12 && y >= 3 && y < 11;
                const bool lit = row.glyph != 0 && inGlyph && fontLit(row.glyph, y - 3, x - 4);
                ASSERT_EQ(PixelColor(image, x, y), lit ? kInk : kPaper) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(GlyphFont, GlyphLeavesUnlitPixelsAndClipsAtTheEdges) {
    QImage image = paper(8);
    image.setPixelColor(0, 0, QColor(1, 2, 3));  // unlit in every glyph's corner
    DrawGlyph('M', 0, 0, image, kInk);
    EXPECT_EQ(PixelColor(image, 0, 0), MakeColor(1, 2, 3));
    EXPECT_EQ(PixelColor(image, 0, 1), kInk);  // M, row 1 starts lit

    QImage corner = paper(8);
    DrawGlyph('M', -1, -1, corner, kInk);  // row 0 and column 0 of M fall off the top and left
    EXPECT_EQ(PixelColor(corner, 0, 0), kPaper);  // M row 1, column 1
    EXPECT_EQ(PixelColor(corner, 0, 1), kInk);    // M row 2, column 1
    EXPECT_EQ(PixelColor(corner, 6, 0), kInk);    // M row 1, column 7
    DrawGlyph('M', 5, 5, corner, kInk);           // mostly outside: must not write past the image
    EXPECT_EQ(PixelColor(corner, 5, 6), kInk);    // M row 1, column 0
}

}  // namespace
}  // namespace colonyx
