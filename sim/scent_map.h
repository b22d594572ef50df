#pragma once

// The scent layer: one byte per cell, a byte above 64 is a mark. Writes go
// through Set so that the marks stay known as a count and as one bit per cell:
// NearestScent answers at once on an arena without marks, and otherwise looks
// at whole columns of 64 cells at a time, the nearest columns first.

#include <array>
#include <cstdint>

#include "colonyx_plugin.h"
#include "constants.h"

namespace colonyx {

class ScentMap {
public:
    uint8_t At(int32_t x, int32_t y) const { return bytes_[x][y]; }
    void Set(int32_t x, int32_t y, uint8_t value);
    // Every byte := value (generation uses 64).
    void Fill(uint8_t value);
    int32_t MarkCount() const { return marks_; }

    // Smallest torus distance from `from` (a cell 0..63) to a mark, -1 if none.
    int32_t NearestMark(TPoint from) const;
    // The same answer by visiting every cell; the reference for tests and benchmarks.
    int32_t NearestMarkByScan(TPoint from) const;

    static constexpr bool IsMark(uint8_t b) { return b > NoScent; }

private:
    std::array<std::array<uint8_t, ArenaSize>, ArenaSize> bytes_{};
    std::array<uint64_t, ArenaSize> columns_{};  // bit y of column x: a mark at (x, y)
    int32_t marks_ = 0;
};

}  // namespace colonyx
