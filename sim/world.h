#pragma once

// The whole state of one arena: ground, ants, scent, eggs, the step counter,
// the twelve plug-in slots, the event log and the random source. An ordinary
// object: create as many as you like.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "ai_slot.h"
#include "colonyx_plugin.h"
#include "constants.h"
#include "event_log.h"
#include "random.h"
#include "scent_map.h"
#include "tiles.h"

namespace colonyx {

struct StepResult {
    int32_t step = 0;  // the new StepCount
    int32_t food = 0;  // sum of food amounts of the 69 sampled cells, after their update
};

template <typename T>
using Layer = std::array<std::array<T, ArenaSize>, ArenaSize>;  // indexed [x][y]

// The ant layer, indexed [x][y]: the ant on each cell or null. Read like a
// Layer; written only through Set, which also keeps one bit per cell, so that
// the ant pass goes from ant to ant without looking at the empty cells.
class AntLayer {
public:
    using Column = std::array<TAnt*, ArenaSize>;

    const Column& operator[](size_t x) const { return cells_[x]; }
    Layer<TAnt*>::const_iterator begin() const { return cells_.begin(); }
    Layer<TAnt*>::const_iterator end() const { return cells_.end(); }

    // Puts `ant` (or null) on cell (x, y), 0..63; frees nothing.
    void Set(int32_t x, int32_t y, TAnt* ant) {
        cells_[static_cast<size_t>(x)][static_cast<size_t>(y)] = ant;
        const uint64_t bit = uint64_t{1} << y;
        uint64_t& column = occupied_[static_cast<size_t>(x)];
        column = ant != nullptr ? column | bit : column & ~bit;
    }
    // Bit y is set when cell (x, y) holds an ant.
    uint64_t Occupied(int32_t x) const { return occupied_[static_cast<size_t>(x)]; }

private:
    Layer<TAnt*> cells_{};
    std::array<uint64_t, ArenaSize> occupied_{};
};

class World {
public:
    explicit World(uint64_t seed = RandomSource::clockSeed());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Replaces the whole arena: ground, nests of the teams whose slot holds a
    // library, their first ants; clears eggs, scent, log and StepCount.
    void GenerateNew();
    // One step: ground sample, ant pass, egg pass, removal. A failure raised
    // inside a plug-in propagates out of it and ends the step where it stands.
    StepResult Step();
    // The ant pass of Step on its own: every ant whose FLastStep is below
    // StepCount takes its turn, in scan order (benchmarks time it alone).
    void AntPass();

    // Appends one line to the event log.
    void LogLine(std::string text) { log.Append(std::move(text)); }
    // The display name of a team: the Name its plug-in gave, 0..255 bytes.
    std::string TeamName(uint8_t team) const;
    // One draw from the world's random source, 0..n-1.
    int32_t Random(int32_t n) { return random.Random(n); }

    // Frees the ant or ground tile at a cell (used by generation and tests).
    void PutAnt(TPoint cell, TAnt* ant);  // takes ownership; frees what stood there
    void PutGround(TPoint cell, TGroundTile* tile);  // takes ownership; frees the old tile

    // Hard limit for one ExecAI or AIInfo call, past which the plug-in is put
    // out of the match.
    std::chrono::milliseconds TurnLimit = DefaultTurnLimit;
    // The team whose plug-in is being called (its ExecAI or AIInfo), or -1.
    // After a failure it still names the team whose call failed.
    int32_t RunningTeam = -1;

    // Tiles of this world not yet freed: ground, ants and eggs (a leak check).
    int64_t LiveTiles() const { return liveTiles_; }

    // Called after each completed step (the window repaints there).
    std::function<void(const StepResult&)> onStepCompleted;

    Layer<TGroundTile*> GroundMap{};  // owned; never null once generated
    AntLayer AntMap;                  // owned; null where no ant stands
    ScentMap Scent;                   // one byte per cell, 64 = no mark
    TEggList EggList;
    int32_t StepCount = 0;
    std::array<TAISlot, MaxTeams> AISlots{};
    EventLog log;
    RandomSource random;

private:
    friend class TTile;
    void freeAnts();
    int64_t liveTiles_ = 0;
};

}  // namespace colonyx
