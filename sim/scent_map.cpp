#include "scent_map.h"

#include <vector>

#include "geometry.h"

namespace colonyx {

namespace {

// Offsets of the near rings (torus distance 0..kNearRadius), ring by ring.
constexpr int32_t kNearRadius = 6;

struct NearRings {
    std::vector<TPoint> offsets;
    std::array<size_t, kNearRadius + 2> start{};
};

const NearRings& nearRings() {
    static const NearRings rings = [] {
        NearRings r;
        for (int32_t d = 0; d <= kNearRadius; ++d) {
            r.start[static_cast<size_t>(d)] = r.offsets.size();
            for (int32_t dx = -d; dx <= d; ++dx) {
                const int32_t rest = d - (dx < 0 ? -dx : dx);
                r.offsets.push_back({dx, rest});
                if (rest != 0) r.offsets.push_back({dx, -rest});
            }
        }
        r.start[kNearRadius + 1] = r.offsets.size();
        return r;
    }();
    return rings;
}

}  // namespace

void ScentMap::Set(int32_t x, int32_t y, uint8_t value) {
    uint8_t& b = bytes_[x][y];
    marks_ += static_cast<int32_t>(IsMark(value)) - static_cast<int32_t>(IsMark(b));
    b = value;
}

void ScentMap::Fill(uint8_t value) {
    for (auto& column : bytes_) column.fill(value);
    marks_ = IsMark(value) ? ArenaSize * ArenaSize : 0;
}

int32_t ScentMap::NearestMark(TPoint from) const {
    if (marks_ == 0) return -1;
    // Near marks are found by walking the rings outwards (distances up to 6
    // cannot meet themselves across the 64-cell torus).
    const NearRings& rings = nearRings();
    for (int32_t d = 0; d <= kNearRadius; ++d) {
        for (size_t i = rings.start[static_cast<size_t>(d)]; i < rings.start[static_cast<size_t>(d) + 1]; ++i) {
            const TPoint o = rings.offsets[i];
            if (IsMark(bytes_[WrapCoord(from.x + o.x)][WrapCoord(from.y + o.y)])) return d;
        }
    }
    return NearestMarkByScan(from);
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
