#pragma once

// Geometry of the 64 x 64 torus: wrapping, ant-relative offsets, distances
// and headings. Pure functions, valid for every 32-bit input.

#include <cstdint>

#include "colonyx_plugin.h"
#include "constants.h"
#include "wrapping_math.h"

namespace colonyx {

// Non-negative residue of a modulo 64, 0..63.
constexpr int32_t WrapCoord(int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) & 63u); }

// Turns an ant-relative offset (rx to the right, ry ahead) into an arena
// offset for heading 0..3. A heading byte above 3 acts as heading % 4, the
// same reading that TurnLeft and TurnRight give it. No wrapping.
// (Inline, as the queries of every plug-in call go through it.)
inline TPoint RotateByHeading(TPoint offset, uint8_t heading) {
    const int32_t rx = offset.x;
    const int32_t ry = offset.y;
    switch (heading & 3u) {
        case 0: return {rx, wrapNeg(ry)};
        case 1: return {ry, rx};
        case 2: return {wrapNeg(rx), ry};
        default: return {wrapNeg(ry), wrapNeg(rx)};
    }
}

// Cell reached from a by b, both coordinates wrapped to 0..63.
inline TPoint AddWrapped(TPoint a, TPoint b) {
    // 2^32 is a multiple of 64, so the wrapped 32-bit sum has the residue of the exact sum.
    return {WrapCoord(wrapAdd(a.x, b.x)), WrapCoord(wrapAdd(a.y, b.y))};
}

// Manhattan distance on the torus, 0..64.
int32_t TorusDistance(TPoint a, TPoint b);

// Heading 0..3 whose quarter holds the direction from `from` to `to`,
// using plain (unwrapped) coordinate differences.
uint8_t HeadingTowards(TPoint from, TPoint to);

}  // namespace colonyx
