#include "world.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "geometry.h"
#include "teams.h"
#include "wrapping_math.h"

namespace colonyx {

World::World(uint64_t seed) : random(seed) {}

World::~World() {
    EggList.Clear();
    for (auto& column : AntMap) {
        for (TAnt*& ant : column) {
            delete ant;
            ant = nullptr;
        }
    }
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
    TAnt*& slot = AntMap[cell.x][cell.y];
    delete slot;
    slot = ant;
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
    for (auto& column : AntMap) {
        for (TAnt*& ant : column) {
            delete ant;
            ant = nullptr;
        }
    }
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

namespace {

constexpr int32_t kCellRun = 8;

// True when none of the kCellRun cells from `cells` holds an ant right now.
bool noAntIn(TAnt* const* cells) {
#if defined(__SSE2__)
    static_assert(kCellRun * sizeof(TAnt*) == 4 * sizeof(__m128i));
    const auto* p = reinterpret_cast<const __m128i*>(cells);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                     _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
#else
    uintptr_t any = 0;
    for (int32_t i = 0; i < kCellRun; ++i) any |= reinterpret_cast<uintptr_t>(cells[i]);
    return any == 0;
#endif
}

}  // namespace

void World::AntPass() {
    for (int32_t x = 0; x < ArenaSize; ++x) {
        auto& column = AntMap[x];
        // The runs of cells that hold an ant as the scan enters the column.
        // A run empty then is passed over: during the pass an ant enters a
        // cell only by its own move in its own turn, after which it counts
        // as having acted, so the scan would skip whatever it finds there.
        uint32_t runs = 0;
        for (int32_t r = 0; r < ArenaSize / kCellRun; ++r)
            runs |= static_cast<uint32_t>(!noAntIn(&column[static_cast<size_t>(r * kCellRun)])) << r;
        for (; runs != 0; runs &= runs - 1) {
            const int32_t first = std::countr_zero(runs) * kCellRun;
            for (int32_t y = first; y < first + kCellRun; ++y) {
                TAnt* ant = column[static_cast<size_t>(y)];
                if (ant == nullptr) continue;
                // The next cell's ant, if any, is fetched into the cache while
                // this one takes its turn (a prefetch of whatever pointer is
                // there has no effect beyond the cache).
                if (y + 1 < ArenaSize) __builtin_prefetch(column[static_cast<size_t>(y + 1)]);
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
}

}  // namespace colonyx
