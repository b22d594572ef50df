#pragma once

#include <chrono>
#include <cstdint>

namespace colonyx {

inline constexpr int32_t ArenaSize = 64;        // cells per axis; the arena wraps
inline constexpr int32_t MaxTeams = 12;         // plug-in slots, one team each
inline constexpr int32_t MaxAmount = 180;       // largest food or weed amount
inline constexpr int32_t GroundSamplesPerStep = 69;
inline constexpr int32_t EggHatchCountdown = 13;  // egg updates until it hatches
inline constexpr int32_t StartEnergy = 1000;      // energy of a team's first ant
inline constexpr int32_t NoScent = 64;            // '@': a scent byte above this is a mark
inline constexpr std::chrono::milliseconds DefaultTurnLimit{1000};  // per ExecAI / AIInfo call

}  // namespace colonyx
