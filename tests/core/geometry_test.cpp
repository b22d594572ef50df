/*
 * Tests the geometry helpers of the 64 by 64 torus: wrapping coordinates, turning offsets by
 * heading, wrapped addition, distance round the torus and the heading towards a point, each with
 * extreme int32 inputs that must wrap instead of overflowing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "geometry.h"

namespace colonyx {
namespace {

// Equality for TPoint, defined here only for these tests.
bool operator==(TPoint a, TPoint b) { return a.x == b.x && a.y == b.y; }

// Result is the input mod 64 in 0 to 63: -129 = -3 * 64 + 63 gives 63, INT32_MIN is a multiple of
// 64 and gives 0, INT32_MAX gives 63.
TEST(WrapCoord, NonNegativeResidueForEveryInput) {
    const struct {
        int32_t in, out;
    } rows[] = {{-129, 63}, {-128, 0}, {-127, 1}, {-65, 63}, {-64, 0}, {-1, 63}, {0, 0}, {63, 63},
                {64, 0},    {127, 63}, {128, 0},  {200, 8},  {INT32_MIN, 0}, {INT32_MAX, 63}};
    for (const auto& r : rows) EXPECT_EQ(WrapCoord(r.in), r.out) << r.in;
}

// Headings 0 to 3 point to -y, +x, +y and -x; an offset's x is to the right and its y ahead, so
// {0, 1} is the step ahead.
TEST(RotateByHeading, TurnsOffsetsByEachHeading) {
    const TPoint expected[4] = {{2, -3}, {3, 2}, {-2, 3}, {-3, -2}};
    const TPoint ahead[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const TPoint right[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (uint8_t h = 0; h < 4; ++h) {
        SCOPED_TRACE(int{h});
        EXPECT_TRUE(RotateByHeading({2, 3}, h) == expected[h]);
        EXPECT_TRUE(RotateByHeading({0, 1}, h) == ahead[h]);
        EXPECT_TRUE(RotateByHeading({1, 0}, h) == right[h]);
    }
}

// Only heading mod 4 matters, for all 256 byte values.
TEST(RotateByHeading, HeadingAboveThreeActsAsItsRemainderAndExtremesDoNotOverflow) {
    for (int h = 4; h < 256; ++h) {
        const TPoint a = RotateByHeading({5, -7}, static_cast<uint8_t>(h));
        const TPoint b = RotateByHeading({5, -7}, static_cast<uint8_t>(h % 4));
        ASSERT_TRUE(a == b) << h;
    }
    // Negating the most negative value wraps to itself instead of being undefined.
    EXPECT_TRUE(RotateByHeading({INT32_MIN, INT32_MIN}, 3) == (TPoint{INT32_MIN, INT32_MIN}));
}

// Each axis is added with wrapping and then wrapped to the arena: INT32_MAX + 5 becomes INT32_MIN
// + 4, which is 4 mod 64; INT32_MAX + INT32_MAX becomes -2, that is 62.
TEST(AddWrapped, LandsOnTheArena) {
    const struct {
        const char* name;
        TPoint a, b, out;
    } rows[] = {
        {"right edge", {63, 0}, {1, 0}, {0, 0}},
        {"top-left corner", {0, 0}, {-1, -1}, {63, 63}},
        {"bottom edge", {5, 60}, {0, 10}, {5, 6}},
        {"sum beyond int32", {INT32_MAX, 0}, {5, 0}, {4, 0}},
        {"both extremes", {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}, {0, 62}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(AddWrapped(r.a, r.b) == r.out);
        EXPECT_TRUE(AddWrapped(r.b, r.a) == r.out);
    }
}

// Per axis the shorter of the two ways round is taken and the two are summed: 10 to 60 is 50 one
// way and 14 the other. Inputs are wrapped first, so 70 acts as 6, 1 away from 5.
TEST(TorusDistance, ShorterWayRoundEachAxis) {
    const struct {
        TPoint a, b;
        int32_t d;
    } rows[] = {{{3, 3}, {3, 3}, 0},     {{0, 0}, {63, 63}, 2},  {{10, 5}, {60, 5}, 14}, {{40, 30}, {30, 30}, 10},
                {{5, 62}, {5, 1}, 3},    {{0, 0}, {32, 32}, 64}, {{70, 0}, {5, 0}, 1},
                {{INT32_MIN, INT32_MAX}, {0, 0}, 1}};
    for (const auto& r : rows) {
        EXPECT_EQ(TorusDistance(r.a, r.b), r.d);
        EXPECT_EQ(TorusDistance(r.b, r.a), r.d);
    }
}

// On a diagonal the heading that comes first clockwise from up wins: up-right gives 0, down-right
// 1, down-left 2, up-left 3. The same point gives 2.
TEST(HeadingTowards, BearingQuartersFromTenTen) {
    const struct {
        TPoint to;
        uint8_t h;
    } rows[] = {{{10, 5}, 0}, {{10, 15}, 2}, {{15, 10}, 1}, {{5, 10}, 3}, {{11, 9}, 0}, {{11, 11}, 1},
                {{9, 11}, 2}, {{9, 9}, 3},   {{11, 8}, 0},  {{12, 9}, 1}, {{0, 15}, 3}, {{10, 10}, 2}};
    for (const auto& r : rows) EXPECT_EQ(HeadingTowards({10, 10}, r.to), r.h) << r.to.x << "," << r.to.y;
}

// The plain difference is used, not the shorter way round, and it must not overflow at the int32
// extremes.
TEST(HeadingTowards, NoWrappingAndNoOverflow) {
    EXPECT_EQ(HeadingTowards({0, 5}, {63, 5}), 1);  // the neighbour across the edge, pointed at the long way
    EXPECT_EQ(HeadingTowards({INT32_MAX, 0}, {INT32_MIN, 0}), 3);
    EXPECT_EQ(HeadingTowards({0, INT32_MIN}, {0, INT32_MAX}), 2);
}

}  // namespace
}  // namespace colonyx
