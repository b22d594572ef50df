#include "scent_map.h"

#include <algorithm>
#include <bit>

#include "geometry.h"

namespace colonyx {

namespace {

// Torus distance along y from row y to the nearest mark of a column, or
// kNoMark for a column without marks.
constexpr int32_t kNoMark = 2 * ArenaSize;

int32_t columnDistance(uint64_t column, int32_t y) {
    if (column == 0) return kNoMark;
    // Bit k of `turned` is row y + k (mod 64): k rows down, or 64 - k up.
    const uint64_t turned = std::rotr(column, y);
    const int32_t down = std::countr_zero(turned);
    const int32_t up = std::countl_zero(turned) + 1;
    return down < up ? down : up;
}

}  // namespace

void ScentMap::Set(int32_t x, int32_t y, uint8_t value) {
    uint8_t& b = bytes_[x][y];
    marks_ += static_cast<int32_t>(IsMark(value)) - static_cast<int32_t>(IsMark(b));
    const uint64_t bit = uint64_t{1} << y;
    columns_[x] = IsMark(value) ? columns_[x] | bit : columns_[x] & ~bit;
    b = value;
}

void ScentMap::Fill(uint8_t value) {
    for (auto& column : bytes_) column.fill(value);
    columns_.fill(IsMark(value) ? ~uint64_t{0} : 0);
    marks_ = IsMark(value) ? ArenaSize * ArenaSize : 0;
}

int32_t ScentMap::NearestMark(TPoint from) const {
    if (marks_ == 0) return -1;
    // A column dx cells away (0..32 either way) offers dx plus its own
    // distance along y; once dx reaches the best so far nothing farther helps.
    int32_t best = kNoMark;
    for (int32_t dx = 0; dx <= ArenaSize / 2 && dx < best; ++dx) {
        best = std::min(best, dx + columnDistance(columns_[WrapCoord(from.x + dx)], from.y));
        if (dx != 0 && dx != ArenaSize / 2)
            best = std::min(best, dx + columnDistance(columns_[WrapCoord(from.x - dx)], from.y));
    }
    return best;
}

int32_t ScentMap::NearestMarkByScan(TPoint from) const {
    int32_t best = -1;
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            if (!IsMark(bytes_[x][y])) continue;
            const int32_t d = TorusDistance(from, {x, y});
            if (best < 0 || d < best) best = d;
        }
    }
    return best;
}

}  // namespace colonyx
