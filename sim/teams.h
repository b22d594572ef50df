#pragma once

// The fixed team tables: nest cell and colour of each of the twelve teams.

#include <array>
#include <cstdint>

#include "colonyx_plugin.h"
#include "constants.h"

namespace colonyx {

inline constexpr std::array<TPoint, MaxTeams> TeamHomes{{
    {18, 13}, {37, 51}, {55, 5}, {36, 35}, {12, 28}, {45, 58},
    {23, 36}, {45, 24}, {6, 56}, {49, 39}, {19, 50}, {32, 14},
}};

// Byte 0 blue, byte 1 green, byte 2 red, byte 3 zero. Team 11 has no colour:
// its ants and eggs are shaded with a fresh random colour at every use.
inline constexpr std::array<uint32_t, MaxTeams> TeamColors{{
    0xFF0000, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    0xFF8000, 0xFF0080, 0xC08040, 0x8080FF, 0xFF8080, 0x000000,
}};

constexpr uint32_t TeamRed(int team) { return (TeamColors[team] >> 16) & 0xFF; }
constexpr uint32_t TeamGreen(int team) { return (TeamColors[team] >> 8) & 0xFF; }
constexpr uint32_t TeamBlue(int team) { return TeamColors[team] & 0xFF; }

}  // namespace colonyx
