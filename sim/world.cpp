#include "world.h"

#include <bit>
#include <cstdint>

#include "geometry.h"
#include "teams.h"
#include "wrapping_math.h"

namespace colonyx {

World::World(uint64_t seed) : random(seed) {}

World::~World() {
    EggList.Clear();
    freeAnts();
    for (auto& column : GroundMap) {
        for (TGroundTile*& tile : column) {
            delete tile;
            tile = nullptr;
        }
    }
}

std::string World::TeamName(uint8_t team) const {
    if (team >= MaxTeams) return {};
    return InfoName(AISlots[team].Info);
}

void World::PutAnt(TPoint cell, TAnt* ant) {
    delete AntMap[cell.x][cell.y];
    AntMap.Set(cell.x, cell.y, ant);
}

void World::freeAnts() {
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            delete AntMap[x][y];
            AntMap.Set(x, y, nullptr);
        }
    }
}

void World::PutGround(TPoint cell, TGroundTile* tile) {
    TGroundTile*& slot = GroundMap[cell.x][cell.y];
    delete slot;
    slot = tile;
}

void World::GenerateNew() {
    StepCount = 0;
    EggList.Clear();
    log.Clear();
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            delete GroundMap[x][y];
            GroundMap[x][y] = nullptr;
            const int32_t kind = Random(5);
            GroundMap[x][y] = kind >= 2 ? static_cast<TGroundTile*>(new TFood(*this, -1))
                                        : static_cast<TGroundTile*>(new TWeed(*this, -1));
        }
    }
    freeAnts();
    Scent.Fill(NoScent);
    for (int team = 0; team < MaxTeams; ++team) {
        if (AISlots[team].Handle == nullptr) continue;
        const TPoint home = TeamHomes[team];
        for (int32_t dx = -10; dx <= 10; ++dx) {
            for (int32_t dy = -10; dy <= 10; ++dy) {
                const int32_t manhattan = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
                if (manhattan > 13) continue;
                const TPoint cell{WrapCoord(home.x + dx), WrapCoord(home.y + dy)};
                if (!GroundMap[cell.x][cell.y]->IsFood()) PutGround(cell, new TFood(*this, -1));
                const int32_t d = manhattan < 1 ? 1 : manhattan;
                GroundMap[cell.x][cell.y]->AddAmount(roundHalfEven(1.0 / d * 180 * 0.25));
            }
        }
    }
    for (int team = 0; team < MaxTeams; ++team) {
        if (AISlots[team].Handle == nullptr) continue;
        PutAnt(TeamHomes[team], new TAnt(*this, StartEnergy, static_cast<uint8_t>(team)));
    }
}

StepResult World::Step() {
    StepCount = wrapAdd(StepCount, 1);

    int32_t food = 0;
    for (int i = 0; i < GroundSamplesPerStep; ++i) {
        const int32_t x = Random(ArenaSize);
        const int32_t y = Random(ArenaSize);
        TGroundTile* tile = GroundMap[x][y];
        tile->Update({x, y});
        if (tile->FDead) delete tile;  // its cell already holds the replacement
        const TGroundTile* now = GroundMap[x][y];
        if (now->IsFood()) food = wrapAdd(food, now->FValue);
    }

    AntPass();

    const int eggs = EggList.Count();
    for (int i = 0; i < eggs; ++i) {
        TEgg* egg = EggList[i];
        egg->Update(egg->FPos);
    }
    EggList.RemoveDead();

    const StepResult result{StepCount, food};
    if (onStepCompleted) onStepCompleted(result);
    return result;
}

void World::AntPass() {
    for (int32_t x = 0; x < ArenaSize; ++x) {
        // Each cell is read when the scan reaches it; the column's occupied
        // bits, read at that same moment, take the scan straight past the
        // empty cells to the next ant.
        for (int32_t y = 0; y < ArenaSize; ++y) {
            const uint64_t ahead = AntMap.Occupied(x) >> y;
            if (ahead == 0) break;
            y += std::countr_zero(ahead);
            TAnt* ant = AntMap[x][y];
            // The column's next ant is fetched into the cache during this turn.
            const uint64_t later = y + 1 < ArenaSize ? AntMap.Occupied(x) >> (y + 1) : 0;
            if (later != 0) __builtin_prefetch(AntMap[x][y + 1 + std::countr_zero(later)]);
            if (ant->FLastStep >= StepCount) continue;
            try {
                ant->Update({x, y});
            } catch (...) {
                // The step ends here. An ant that already lost a fight in this
                // turn is off the grid; free it so that it is not lost for good.
                if (ant->FDead) delete ant;
                throw;
            }
            ant->FLastStep = StepCount;
            if (ant->FDead) delete ant;  // its cell was emptied when it died
        }
    }
}

}  // namespace colonyx
