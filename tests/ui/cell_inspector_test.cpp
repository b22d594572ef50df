/*
 * Tests that map pixels to field cells, turn a cell's contents into text lines with optional
 * colours, and decode team-name bytes into text. Each case builds a fresh world of food ground
 * with the shared helpers, places ants, eggs, scent and ground, and compares the result of
 * CellAtPixel, InspectCell or DecodeText with a hand-written expectation. Table rows run under
 * SCOPED_TRACE, so a failure names its row.
 */
#include <gtest/gtest.h>

#include "cell_inspector.h"
#include "text_decode.h"
#include "ui_test_support.h"

namespace colonyx {

// Lets gtest print a failing line as its quoted text, followed by its colour in hex when it has
// one.
void PrintTo(const InspectorLine& line, std::ostream* os) {
    *os << '"' << line.text << '"';
    if (line.color) *os << " in " << std::hex << *line.color;
}

namespace {

using test::MakeGroundWorld;
using test::NameTeam;
using test::PlaceAnt;
using test::PlaceEgg;

// Marks a line that has no colour of its own.
constexpr std::nullopt_t kDefault = std::nullopt;

TEST(CellInspector, PixelGivesCellInsideTheFieldOnly) {
    struct Row {
        const char* name;
        int x, y;
        std::optional<TPoint> cell;
    };
    // Cells are 8 pixels square on a 512-pixel field, so pixel (7,8) falls in cell (0,1) and pixel
    // 511 in cell 63. A pixel at -1 must give no cell, even though integer division of -1 by 8 is
    // 0.
    const Row rows[] = {
        {"top left", 0, 0, TPoint{0, 0}},       {"bottom right", 511, 511, TPoint{63, 63}},
        {"7,8", 7, 8, TPoint{0, 1}},           {"left of the field", -1, 0, std::nullopt},
        {"-7 above", 0, -7, std::nullopt},     {"right of the field", 512, 5, std::nullopt},
        {"below the field", 5, 512, std::nullopt}, {"far away", -100000, 900000, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<TPoint> cell = CellAtPixel(row.x, row.y);
        // Asserting first stops the checks below from reading an empty optional.
        ASSERT_EQ(cell.has_value(), row.cell.has_value());
        if (cell) {
            EXPECT_EQ(cell->x, row.cell->x);
            EXPECT_EQ(cell->y, row.cell->y);
        }
    }
}

TEST(CellInspector, AntAndTwoEggsAreListedInOrderWithTheirColours) {
    auto world = MakeGroundWorld();
    NameTeam(*world, 0, "Reds");
    NameTeam(*world, 1, "Blues");
    NameTeam(*world, 2, "Yellows");
    PlaceEgg(*world, {40, 41}, 2, 5);  // elsewhere: not listed
    PlaceEgg(*world, {10, 12}, 1, 1, 200);
    TAnt* ant = PlaceAnt(*world, {10, 12}, 0, 1, 321);
    ant->FTurns = 17;
    ant->FAttack = 4;
    ant->FK = -2;
    PlaceEgg(*world, {10, 12}, 2, 12, 50);
    world->Scent.Set(10, 12, 'Q');
    world->PutGround({10, 12}, new TWeed(*world, 90));

    // The ant comes before the eggs, and the eggs follow their list order for this cell only. The
    // E values shown are four fifths of the placed energies: 200 gives 160 and 50 gives 40. The
    // ant's line gives energy, FK, FAttack and FTurns in that order.
    const std::vector<InspectorLine> expected{
        {"X: 10; Y: 12", kDefault},
        {"Ant of Reds", MakeColor(255, 0, 0)},
        {"  E: 321; K: -2; A: 4; T: 17", kDefault},
        {"Egg of Blues", MakeColor(0, 0, 234)},
        {"  E: 160", kDefault},
        {"Egg of Yellows", MakeColor(0, 0, 0)},
        {"  E: 40", kDefault},
        {"Scent Q", kDefault},
        {"Weed 90", MakeColor(105, 105, 105)},
    };
    EXPECT_EQ(InspectCell(*world, {10, 12}), expected);
}

TEST(CellInspector, ScentAndGroundLines) {
    struct Row {
        const char* name;
        uint8_t scent;
        int32_t food;  // -1: weed of amount 0
        std::vector<InspectorLine> lines;
    };
    // Scent bytes 20 and 64 produce no Scent line, while 65, 95 and 200 do. Food colour rises with
    // the amount: 180 gives green 255, 6 gives 8, 1 gives 1 and 0 gives black.
    const Row rows[] = {
        {"ground only", 64, 180, {{"X: 3; Y: 60", kDefault}, {"Food 180", MakeColor(0, 255, 0)}}},
        {"below @", 20, 1, {{"X: 3; Y: 60", kDefault}, {"Food 1", MakeColor(0, 1, 0)}}},
        {"A", 65, 0, {{"X: 3; Y: 60", kDefault}, {"Scent A", kDefault}, {"Food 0", MakeColor(0, 0, 0)}}},
        {"95 has no glyph", 95, -1,
         {{"X: 3; Y: 60", kDefault}, {"Scent _", kDefault}, {"Weed 0", MakeColor(0, 0, 0)}}},
        {"byte 200", 200, 6,
         {{"X: 3; Y: 60", kDefault}, {"Scent \xC8", kDefault}, {"Food 6", MakeColor(0, 8, 0)}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto world = MakeGroundWorld();
        world->Scent.Set(3, 60, row.scent);
        if (row.food < 0) {
            world->PutGround({3, 60}, new TWeed(*world, 0));
        } else {
            world->PutGround({3, 60}, new TFood(*world, row.food));
        }
        EXPECT_EQ(InspectCell(*world, {3, 60}), row.lines);
    }
}

TEST(CellInspector, TeamNamesAreUtf8WhenValidOtherwiseLatin1) {
    struct Row {
        const char* name;
        std::string bytes;
        QString text;
    };
    // Valid UTF-8 is read as UTF-8. Otherwise each byte is read as Latin-1, so a lone 0xE9 gives é
    // and a lone 0xC8 gives È.
    const Row rows[] = {
        {"ascii", "Ant of Scouts", QStringLiteral("Ant of Scouts")},
        {"utf-8", "Ant of Fourmi\xC3\xA9", QStringLiteral("Ant of Fourmi\u00E9")},
        {"latin-1", "Ant of Fourmi\xE9", QStringLiteral("Ant of Fourmi\u00E9")},
        {"lone byte 200", "Scent \xC8", QStringLiteral("Scent \u00C8")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeText(row.bytes), row.text);
    }
}

}  // namespace
}  // namespace colonyx
