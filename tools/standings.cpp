/*
 * Counts each team's ants and their energy over the ant map and its eggs over the egg list. It
 * then keeps a row only for slots that hold a library, and ranks those rows.
 */
#include "standings.h"

#include <algorithm>
#include <array>

#include "world.h"

namespace colonyx::match {

std::vector<TeamStanding> ComputeStandings(const World& world) {
    std::array<TeamStanding, MaxTeams> all{};
    for (int team = 0; team < MaxTeams; ++team) all[team].slot = team;
    for (const auto& column : world.AntMap) {
        for (const TAnt* ant : column) {
            // Empty cells and out-of-range team numbers are skipped, so the all array is never
            // indexed out of bounds.
            if (ant == nullptr || ant->FTeam >= MaxTeams) continue;
            TeamStanding& row = all[ant->FTeam];
            ++row.ants;
            row.energy += ant->FEnergy;
        }
    }
    for (int i = 0; i < world.EggList.Count(); ++i) {
        const TEgg* egg = world.EggList[i];
        if (egg->FTeam < MaxTeams) ++all[egg->FTeam].eggs;
    }

    std::vector<TeamStanding> rows;
    for (int team = 0; team < MaxTeams; ++team) {
        if (world.AISlots[team].Handle == nullptr) continue;
        all[team].name = world.TeamName(static_cast<uint8_t>(team));
        rows.push_back(std::move(all[team]));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TeamStanding& a, const TeamStanding& b) {
        if (a.ants != b.ants) return a.ants > b.ants;
        return a.energy > b.energy;
    });
    return rows;
}

}  // namespace colonyx::match
