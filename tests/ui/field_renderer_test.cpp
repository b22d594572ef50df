/*
 * Tests how RenderField paints the field bitmap, 8×8 pixels per cell. Each cell gets a fill colour
 * from its top occupant (an ant, else the first listed egg, else the ground), and an ant's heading
 * or the scent byte can add a glyph drawn over the fill. cellPixels reads a painted cell back, and
 * expectedCell builds the same 64 pixels from GlyphFont, so every check compares whole cells pixel
 * by pixel.
 */
#include <gtest/gtest.h>

#include "field_renderer.h"
#include "glyph_font.h"
#include "teams.h"
#include "ui_test_support.h"

namespace colonyx {
namespace {

using test::MakeGroundWorld;
using test::PlaceAnt;
using test::PlaceEgg;

constexpr TColor kRed = MakeColor(255, 0, 0);   // team 0
// Each channel of the team 0 red taken from 255; heading marks on a red ant are drawn in this
// colour.
constexpr TColor kCyan = MakeColor(0, 255, 255);

// The 64 pixels of a cell, row by row.
std::vector<TColor> cellPixels(const QImage& picture, int cx, int cy) {
    std::vector<TColor> pixels;
    for (int r = 0; r < CellPixels; ++r) {
        // Cell (cx,cy) starts at pixel (cx*8, cy*8). Reading row by row gives index r*8+c, the
        // same order as the 64-character font strings.
        for (int c = 0; c < CellPixels; ++c) pixels.push_back(PixelColor(picture, cx * 8 + c, cy * 8 + r));
    }
    return pixels;
}

// A cell filled with `fill` and glyph `glyph` (0: none) drawn over it in `ink`.
std::vector<TColor> expectedCell(TColor fill, int glyph, TColor ink) {
    std::vector<TColor> pixels(64, fill);
    if (glyph == 0) return pixels;
    for (int i = 0; i < 64; ++i) {
        // Glyph numbers in these tests start at 1, with 0 meaning none, so glyph g is row g-1 of
        // the font table.
        if (GlyphCharLit(GlyphFont[glyph - 1][i])) pixels[i] = ink;
    }
    return pixels;
}

TEST(FieldRenderer, AntCarriesItsHeadingMarkInTheComplementColour) {
    struct Row {
        const char* name;
        uint8_t heading;
        int glyph;
    };
    // Headings 0–3 and 32–35 give the edge marks 27–30, while 6, 31 and 230 give letters. Headings
    // 4, 5, 36, 37, 101 and 229 leave the cell plain red.
    const Row rows[] = {
        {"heading 0", 0, 27}, {"heading 1", 1, 28},  {"heading 2", 2, 29},  {"heading 3", 3, 30},
        {"4: none", 4, 0},    {"5: none", 5, 0},     {"6: letter A", 6, 1}, {"31: letter Z", 31, 26},
        {"32: mark 0", 32, 27}, {"35: mark 3", 35, 30}, {"36: none", 36, 0},  {"37: none", 37, 0},
        {"101: none", 101, 0}, {"229: none", 229, 0}, {"230: letter A", 230, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh world and bitmap for each heading, so no glyph from an earlier row can remain.
        auto world = MakeGroundWorld();
        PlaceAnt(*world, {3, 4}, 0, row.heading);
        QImage picture = MakeFieldBitmap();
        RenderField(*world, picture);
        EXPECT_EQ(cellPixels(picture, 3, 4), expectedCell(kRed, row.glyph, kCyan));
    }
}

TEST(FieldRenderer, ScentLetterIsTheScaledComplementOfTheCell) {
    struct Row {
        const char* name;
        std::function<void(World&, TPoint)> dress;
        TColor cell;
        TColor letter;
    };
    // In these rows the letter is three quarters of the cell's complement, rounded up. Green
    // (0,128,0) has complement (255,127,255), which gives (192,96,192). Grey 210 leaves 45, which
    // gives 34.
    const Row rows[] = {
        {"on black food", [](World& w, TPoint c) { w.PutGround(c, new TFood(w, 0)); }, MakeColor(0, 0, 0),
         MakeColor(192, 192, 192)},
        {"on green food", [](World&, TPoint) {}, MakeColor(0, 128, 0), MakeColor(192, 96, 192)},
        {"on full weed", [](World& w, TPoint c) { w.PutGround(c, new TWeed(w, 180)); }, MakeColor(210, 210, 210),
         MakeColor(34, 34, 34)},
        {"on a white egg", [](World& w, TPoint c) { PlaceEgg(w, c, 5, 0); }, MakeColor(255, 255, 255),
         MakeColor(0, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Upper and lower case must draw the same glyph 11, the K.
        for (const uint8_t scent : {uint8_t{'K'}, uint8_t{'k'}}) {
            auto world = MakeGroundWorld();
            row.dress(*world, {20, 30});
            world->Scent.Set(20, 30, scent);
            QImage picture = MakeFieldBitmap();
            RenderField(*world, picture);
            EXPECT_EQ(cellPixels(picture, 20, 30), expectedCell(row.cell, 11, row.letter));
        }
    }
}

TEST(FieldRenderer, AntHidesItsEggsAndTheScent) {
    auto world = MakeGroundWorld();
    PlaceEgg(*world, {9, 9}, 1, 1);
    PlaceAnt(*world, {9, 9}, 0, 2);
    PlaceEgg(*world, {9, 9}, 2, 1);
    world->Scent.Set(9, 9, 'W');
    // Two eggs without an ant: the first in the list shows.
    PlaceEgg(*world, {10, 9}, 0, 1);
    PlaceEgg(*world, {10, 9}, 1, 1);
    // Scent bytes that mark a cell but have no glyph.
    world->Scent.Set(11, 9, 95);
    world->Scent.Set(12, 9, 200);

    QImage picture = MakeFieldBitmap();
    RenderField(*world, picture);
    // The ant's fill and heading mark cover both eggs and the W scent.
    EXPECT_EQ(cellPixels(picture, 9, 9), expectedCell(kRed, 29, kCyan));
    // With two eggs and no ant, the team 0 egg listed first sets the fill, at 234 rather than the
    // ant's 255.
    EXPECT_EQ(cellPixels(picture, 10, 9), expectedCell(MakeColor(234, 0, 0), 0, 0));
    EXPECT_EQ(cellPixels(picture, 11, 9), expectedCell(MakeColor(0, 128, 0), 0, 0));
    // Scent bytes 95 and 200 draw nothing, so these cells keep the default green ground.
    EXPECT_EQ(cellPixels(picture, 12, 9), expectedCell(MakeColor(0, 128, 0), 0, 0));
}

TEST(FieldRenderer, EveryPixelIsPaintedEveryTime) {
    auto world = MakeGroundWorld();
    PlaceAnt(*world, {0, 0}, 3, 1);
    PlaceAnt(*world, {63, 63}, 4, 3);
    PlaceEgg(*world, {31, 0}, 6, 7);
    world->Scent.Set(40, 41, 'Q');
    world->PutGround({5, 6}, new TWeed(*world, 45));

    QImage onBlack = MakeFieldBitmap();
    QImage onMagenta = MakeFieldBitmap();
    onMagenta.fill(QColor(255, 0, 255));
    RenderField(*world, onBlack);
    RenderField(*world, onMagenta);
    // A bitmap prefilled with black and one prefilled with magenta must come out identical. That
    // can only hold if the renderer writes every pixel and never leaves old contents showing.
    EXPECT_EQ(onBlack, onMagenta);
    // Weed colour grows with the amount: 45 gives grey 53, 90 gives 105 and 180 gives 210.
    EXPECT_EQ(PixelColor(onBlack, 5 * 8, 6 * 8), MakeColor(53, 53, 53));  // weed 45: level 64
}

TEST(FieldRenderer, RandomColoursAreDrawnForAntsThenDrawnEggsOnly) {
    // Team 11 has no colour: every GetColor draws three numbers. The egg under
    // the first ant is not drawn, so it draws nothing.
    auto world = MakeGroundWorld();
    PlaceAnt(*world, {1, 1}, 11, 4);
    PlaceAnt(*world, {2, 2}, 11, 4);
    PlaceEgg(*world, {1, 1}, 11, 1);
    PlaceEgg(*world, {5, 5}, 11, 1);

    // A copy of the world's random source replays the draws the renderer should make, in the order
    // it should make them: the ant at (1,1), the ant at (2,2), then the egg at (5,5).
    RandomSource expected = world->random;
    const TColor first = ShadeColor(expected, 0, 0, 0, 255);
    const TColor second = ShadeColor(expected, 0, 0, 0, 255);
    const TColor egg = ShadeColor(expected, 0, 0, 0, 234);

    QImage picture = MakeFieldBitmap();
    RenderField(*world, picture);
    EXPECT_EQ(PixelColor(picture, 8, 8), first);
    EXPECT_EQ(PixelColor(picture, 16, 16), second);
    EXPECT_EQ(PixelColor(picture, 40, 40), egg);
    // Equal next values show that the renderer used exactly those three draws and no others.
    EXPECT_EQ(world->random.next32(), expected.next32());
}

}  // namespace
}  // namespace colonyx
