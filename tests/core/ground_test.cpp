/*
 * Tests a ground tile's Update: it grows towards its richest neighbour of the same kind, caps at
 * 180, and an emptied tile may be replaced by a tile of the other kind when that kind is richer
 * around it. UpdateCell follows what the step does, including freeing a replaced tile, so
 * LiveTiles can show nothing leaks.
 */
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FillGround;
using testing::FlatWorld;
using testing::SetGround;

// Runs Update on the tile at `cell` as the step does, freeing a replaced tile.
TGroundTile* UpdateCell(World& w, TPoint cell) {
    // Update may put a new tile into GroundMap and mark the old one FDead, so the pointer is read
    // before and the map again after.
    TGroundTile* tile = w.GroundMap[cell.x][cell.y];
    tile->Update(cell);
    if (tile->FDead) delete tile;
    return w.GroundMap[cell.x][cell.y];
}

// Growth rises with the gap to the richest same-kind neighbour: gap 100 adds 65, 150 adds 98,
// while gaps 0 to 3 still add 2.
TEST(GroundGrowth, IncreaseByGapToRichestSameKindNeighbour) {
    const struct {
        int32_t gap, increase;
    } rows[] = {{0, 2},   {1, 2},   {3, 2},   {4, 3},    {5, 3},    {10, 6},  {20, 13},
                {30, 20}, {50, 32}, {70, 46}, {100, 65}, {150, 98}, {179, 116}};
    for (const auto& r : rows) {
        auto w = FlatWorld(1, 0);
        // Weed all round except the food at (11, 11), so only that neighbour sets the gap.
        FillGround(*w, GroundKind::Weed, 170);  // neighbours of the other kind do not count
        SetGround(*w, {10, 10}, GroundKind::Food, 1);
        SetGround(*w, {11, 11}, GroundKind::Food, 1 + r.gap);
        EXPECT_EQ(UpdateCell(*w, {10, 10})->FValue, std::min(180, 1 + r.increase)) << "gap " << r.gap;
    }
}

// 100 next to 150 has a gap of 50, which adds 32; with only poorer neighbours of 40 it grows by
// the minimum 2.
TEST(GroundGrowth, TableCases) {
    const struct {
        const char* name;
        int32_t self, neighbour, result;
    } rows[] = {{"full tile untouched", 180, 0, 180},
                {"179 next to 180 capped", 179, 180, 180},
                {"100 next to 150", 100, 150, 132},
                {"100 richest of its block", 100, 40, 102}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(1, r.neighbour);
        SetGround(*w, {20, 20}, GroundKind::Food, r.self);
        EXPECT_EQ(UpdateCell(*w, {20, 20})->FValue, r.result);
    }
}

// Food 0 at (0, 0) with its eight neighbours given in block order.
struct ContestCase {
    const char* name;
    GroundKind self;
    GroundKind kinds[8];
    int32_t amounts[8];
    GroundKind resultKind;
    int32_t resultAmount;
};

// Weed of 11 round food of 10 replaces the empty cell with weed of 1; an equal amount keeps food,
// which grows by 6 for a gap of 10; weed of 0 does not take over and food grows by 2.
TEST(GroundContest, EmptiedCellGoesToTheRicherKind) {
    constexpr GroundKind F = GroundKind::Food, W = GroundKind::Weed;
    const ContestCase rows[] = {
        {"4 food of 10 vs 4 weed of 11", F, {F, F, F, F, W, W, W, W}, {10, 10, 10, 10, 11, 11, 11, 11}, W, 1},
        {"tie keeps and grows", F, {F, F, F, F, W, W, W, W}, {10, 10, 10, 10, 10, 10, 10, 10}, F, 6},
        {"weed of 0 all round", F, {W, W, W, W, W, W, W, W}, {0, 0, 0, 0, 0, 0, 0, 0}, F, 2},
        {"weed 0 among richer food", W, {F, F, F, W, W, W, F, F}, {5, 5, 5, 3, 3, 3, 1, 1}, F, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(1, 0);
        // The block of (0, 0) wraps: (63, 63) (63, 0) (63, 1) (0, 63) (0, 1) (1, 63) (1, 0) (1, 1).
        const TPoint ring[8] = {{63, 63}, {63, 0}, {63, 1}, {0, 63}, {0, 1}, {1, 63}, {1, 0}, {1, 1}};
        for (int i = 0; i < 8; ++i) SetGround(*w, ring[i], r.kinds[i], r.amounts[i]);
        SetGround(*w, {0, 0}, r.self, 0);
        // Cells outside the block are rich food and must not count.
        for (TPoint far : {TPoint{2, 0}, TPoint{0, 2}, TPoint{62, 62}}) SetGround(*w, far, F, 180);
        const int64_t live = w->LiveTiles();
        const TGroundTile* after = UpdateCell(*w, {0, 0});
        EXPECT_EQ(after->Kind(), r.resultKind);
        EXPECT_EQ(after->FValue, r.resultAmount);
        // A replacement adds one tile and frees one, so the count is unchanged.
        EXPECT_EQ(w->LiveTiles(), live) << "a replaced tile is freed";
    }
}

}  // namespace
}  // namespace colonyx
