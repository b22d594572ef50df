// The standings computed from a world, and how they are written out.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "standings.h"
#include "standings_output.h"
#include "world.h"

namespace colonyx::match {
namespace {

// Stands in for a loaded library: only whether Handle is set matters here.
int fakeLibrary;

// Fills the length-prefixed name field directly; the length is stored in one byte, so the names
// used here are short.
void setName(TAIInfo& info, const std::string& name) {
    info.Name.length = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), info.Name.chars);
}

class StandingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<World>(1);
        world->log.SetRetain(false);
    }
    // A non-null Handle and a name are all that mark a slot as taking part; no library is loaded,
    // and only the address of fakeLibrary is used.
    void takePart(int team, const std::string& name) {
        world->AISlots[team].Handle = &fakeLibrary;
        setName(world->AISlots[team].Info, name);
    }
    void ant(int32_t x, int32_t y, int team, int32_t energy) {
        world->PutAnt({x, y}, new TAnt(*world, energy, static_cast<uint8_t>(team)));
    }
    void egg(int team) {
        world->EggList.Add(std::make_unique<TEgg>(*world, 200, static_cast<uint8_t>(team), TPoint{0, 0}));
    }
    std::unique_ptr<World> world;
};

TEST_F(StandingsTest, RanksByAntsThenEnergyAndKeepsSlotOrderOnTies) {
    takePart(0, "Zero");    // 1 ant, 500
    takePart(1, "One");     // 2 ants, 300
    takePart(2, "Two");     // 2 ants, 900
    takePart(4, "Four");    // 1 ant, 500: tie with slot 0
    takePart(6, "Six");     // no ants left, 1 egg
    ant(0, 0, 0, 500);
    ant(10, 5, 1, 100);
    ant(63, 63, 1, 200);
    ant(1, 1, 2, 450);
    ant(1, 2, 2, 450);
    ant(30, 30, 4, 500);
    egg(6);
    egg(1);
    egg(1);
    // An ant of a team whose slot is empty (its load failed) is in no row.
    ant(40, 40, 3, 7000);
    egg(3);

    // Expected order: slots 2 and 1 both have 2 ants, so energy decides, 900 against 300. Slots 0
    // and 4 tie at 1 ant and 500, so slot order puts 0 first. Slot 6 has no ants and comes last
    // despite its egg. Slot 3's ant with 7000 and its egg are ignored because that slot never took
    // part.
    const std::vector<TeamStanding> rows = ComputeStandings(*world);
    ASSERT_EQ(rows.size(), 5u);
    const int order[] = {2, 1, 0, 4, 6};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].slot, order[i]) << "rank " << i + 1;
    EXPECT_EQ(rows[0].name, "Two");
    EXPECT_EQ(rows[0].ants, 2);
    EXPECT_EQ(rows[0].energy, 900);
    EXPECT_EQ(rows[1].eggs, 2);
    EXPECT_EQ(rows[4].ants, 0);
    EXPECT_EQ(rows[4].eggs, 1);
    EXPECT_EQ(rows[4].energy, 0);
}

TEST_F(StandingsTest, EnergySumDoesNotOverflow) {
    takePart(0, "Rich");
    for (int32_t y = 0; y < 3; ++y) ant(0, y, 0, std::numeric_limits<int32_t>::max());
    // Three ants at the int32 maximum sum to 6442450941, which fits only because the energy total
    // is 64-bit.
    EXPECT_EQ(ComputeStandings(*world)[0].energy, 3 * int64_t{std::numeric_limits<int32_t>::max()});
}

TEST_F(StandingsTest, TextTableAndJsonObject) {
    takePart(3, "Raider");
    takePart(7, "Tab\there");
    ant(5, 5, 3, 980);
    egg(7);
    const std::vector<TeamStanding> rows = ComputeStandings(*world);

    // In the text table a tab in a team name is shown as \x09, while the JSON below uses the \t
    // escape; an empty list still prints the header, followed by a placeholder line.
    EXPECT_EQ(FormatStandingsText(120, false, rows),
              "Standings at step 120:\n"
              "Rank  Slot   Ants   Eggs      Energy  Team\n"
              "   1     3      1      0         980  Raider\n"
              "   2     7      0      1           0  Tab\\x09here\n");
    EXPECT_EQ(FormatStandingsText(5, true, {}),
              "Final standings at step 5:\n"
              "Rank  Slot   Ants   Eggs      Energy  Team\n"
              "(no team took part)\n");
    // The seed is the largest uint64 and must be printed in full as an unsigned integer.
    EXPECT_EQ(FormatStandingsJson(18446744073709551615u, 120, rows),
              "{\"seed\":18446744073709551615,\"steps\":120,\"teams\":["
              "{\"slot\":3,\"name\":\"Raider\",\"ants\":1,\"eggs\":0,\"energy\":980},"
              "{\"slot\":7,\"name\":\"Tab\\there\",\"ants\":0,\"eggs\":1,\"energy\":0}]}\n");
    EXPECT_EQ(FormatStandingsJson(0, 1, {}), "{\"seed\":0,\"steps\":1,\"teams\":[]}\n");
}

TEST(JsonString, EscapesEveryByteSafely) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string json;
    };
    const Row rows[] = {
        {"plain", "Forager", "\"Forager\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"short escapes", "\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {"other control bytes", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"NUL inside", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"valid UTF-8 kept", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9C", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9C\""},
        {"lone high byte as Latin-1", "caf\xE9", "\"caf\\u00e9\""},
        {"cut sequence", "\xE2\x82", "\"\\u00e2\\u0082\""},
        {"overlong form", "\xC0\xAF", "\"\\u00c0\\u00af\""},
        {"surrogate", "\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},
        {"stray continuation then valid", "\x80\xC3\xA9", "\"\\u0080\xC3\xA9\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JsonString(row.bytes), row.json);
    }
}

}  // namespace
}  // namespace colonyx::match
