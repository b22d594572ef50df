#pragma once

// Small helpers to build exact arenas for tests.

#include <memory>
#include <string>
#include <vector>

#include "ant_callbacks.h"
#include "tiles.h"
#include "world.h"

namespace colonyx::testing {

// Every cell food (or weed) of one amount, no ants, no eggs, no scent.
inline void FillGround(World& w, GroundKind kind, int32_t amount) {
    for (int32_t x = 0; x < ArenaSize; ++x)
        for (int32_t y = 0; y < ArenaSize; ++y)
            w.PutGround({x, y}, kind == GroundKind::Food ? static_cast<TGroundTile*>(new TFood(w, amount))
                                                         : static_cast<TGroundTile*>(new TWeed(w, amount)));
    w.Scent.Fill(NoScent);
}

inline void SetGround(World& w, TPoint cell, GroundKind kind, int32_t amount) {
    w.PutGround(cell, kind == GroundKind::Food ? static_cast<TGroundTile*>(new TFood(w, amount))
                                               : static_cast<TGroundTile*>(new TWeed(w, amount)));
}

// An ant that has had `turns` turns, standing on `cell` with FPos set.
inline TAnt* PlaceAnt(World& w, TPoint cell, uint8_t team, int32_t energy, uint8_t heading = 0, int32_t turns = 1,
                      int32_t attack = 1) {
    auto* ant = new TAnt(w, energy, team);
    ant->FPos = cell;
    ant->FHeading = heading;
    ant->FTurns = turns;
    ant->FAttack = attack;
    w.PutAnt(cell, ant);
    return ant;
}

// The callback table of one ant, as its turn would build it.
struct Table {
    explicit Table(TAnt& ant) { FillCallbacks(cb, ant); }
    TAntCallbacks cb{};
    const TAntCallbacks* operator->() const { return &cb; }
    const TAntCallbacks* get() const { return &cb; }
};

// A world of plain food at 100 with an empty log, ready for hand-placed ants.
inline std::unique_ptr<World> FlatWorld(uint64_t seed = 1, int32_t amount = 100) {
    auto w = std::make_unique<World>(seed);
    w->GenerateNew();
    FillGround(*w, GroundKind::Food, amount);
    return w;
}

// Marks a slot as holding a plug-in without one: the team takes part in
// generation and its ants log "No AI available".
inline void MarkSlotTaken(World& w, int team, const std::string& name) {
    TAISlot& slot = w.AISlots[static_cast<size_t>(team)];
    slot.Handle = &slot;  // any non-null value; never handed to the loader
    slot.ExecAI = nullptr;
    slot.Info.Name.length = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); ++i) slot.Info.Name.chars[i] = name[i];
}

inline int CountAnts(const World& w) {
    int n = 0;
    for (const auto& column : w.AntMap)
        for (const TAnt* a : column) n += a != nullptr;
    return n;
}

}  // namespace colonyx::testing
