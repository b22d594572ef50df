/*
 * Computes Manhattan distances on the 64 x 64 torus and the quarter heading from one point towards
 * another.
 */
#include "geometry.h"

#include <cmath>
#include <numbers>

#include "wrapping_math.h"

namespace colonyx {

static int32_t axisDistance(int32_t a, int32_t b) {
    const int32_t d = WrapCoord(wrapSub(a, b));
    // Takes the shorter way round: a difference of 60 counts as 4.
    return d < 64 - d ? d : 64 - d;
}

int32_t TorusDistance(TPoint a, TPoint b) { return axisDistance(a.x, b.x) + axisDistance(a.y, b.y); }

uint8_t HeadingTowards(TPoint from, TPoint to) {
    // Exact differences: a point given by a plug-in may be far outside the arena.
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    // Straight up (negative dy) gives 0, and straight down or the same point gives 2, without
    // atan2.
    if (dx == 0) return dy < 0 ? 0 : 2;
    const double theta = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    // Degrees clockwise from up, made non-negative by +360: dx 1, dy 0 gives 450, which is 90
    // after % 360, so heading 1.
    const double bearing = std::nearbyint(theta / 2 / std::numbers::pi * 360 + 90 + 360);
    const int a = static_cast<int>(bearing) % 360;
    if (a <= 45) return 0;
    if (a <= 135) return 1;
    if (a <= 225) return 2;
    if (a <= 315) return 3;
    return 0;
}

}  // namespace colonyx
