#pragma once

// Where the teams stand: one row per team that took part in the match.

#include <cstdint>
#include <string>
#include <vector>

namespace colonyx {
class World;
}

namespace colonyx::match {

struct TeamStanding {
    int slot = 0;          // team index 0..11
    std::string name;      // the name its plug-in gave, any bytes
    int32_t ants = 0;      // ants alive on the arena
    int32_t eggs = 0;      // eggs waiting to hatch
    int64_t energy = 0;    // sum of its ants' energy (wide: no overflow)
};

// A team took part when its slot holds a library after the load flow; a slot
// whose load failed stays empty and has no row. Ranked by ants alive, then
// energy, both descending; equal teams keep slot order.
std::vector<TeamStanding> ComputeStandings(const World& world);

}  // namespace colonyx::match
