/*
 * Gives each tile its step behaviour and colour: ground regrowth and the contest for emptied
 * cells, egg hatching, ant strength and the owned egg list. Each tile counts itself in its world's
 * live tiles for as long as it exists. A tile's own Update flags it FDead rather than freeing
 * itself, and the pass that called Update frees it.
 */
#include "tiles.h"

#include <algorithm>
#include <cstring>

#include "geometry.h"
#include "teams.h"
#include "text_format.h"
#include "world.h"
#include "wrapping_math.h"

namespace colonyx {

TTile::TTile(World& world) : world_(&world) { ++world.liveTiles_; }

TTile::~TTile() { --world_->liveTiles_; }

// ---- ground ----

TGroundTile::TGroundTile(World& world, GroundKind kind, int32_t amount) : TTile(world), kind_(kind) {
    // An amount outside 0..MaxAmount, like the -1 that generation passes, draws 60..79.
    FValue = (amount >= 0 && amount <= MaxAmount) ? amount : world.Random(20) + 60;
}

void TGroundTile::AddAmount(int32_t delta) {
    FValue = wrapAdd(FValue, delta);
    if (FValue > MaxAmount) {
        FValue = MaxAmount;
    } else if (FValue < 0) {
        FValue = 0;
    }
}

// Maps 0..180 onto 0..255: 90 gives 127.5 before rounding.
static int32_t groundLevel(int32_t amount) { return roundHalfEven(amount / 180.0 * 255.0); }

TColor TFood::GetColor() { return ShadeColor(world_->random, 0, 255, 0, groundLevel(FValue)); }

TColor TWeed::GetColor() { return ShadeColor(world_->random, 210, 210, 210, groundLevel(FValue)); }

void TGroundTile::Update(TPoint cell) {
    const int32_t v = FValue;
    if (v >= MaxAmount) return;
    auto& ground = world_->GroundMap;
    if (v == 0) {
        // An emptied cell goes to the kind that holds more of its 3 x 3 block.
        int32_t s = 0;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const TGroundTile* n = ground[WrapCoord(cell.x + dx)][WrapCoord(cell.y + dy)];
                // Same-kind cells, this one included, add their amounts; other-kind cells subtract
                // theirs.
                s = n->kind_ == kind_ ? wrapAdd(s, n->FValue) : wrapSub(s, n->FValue);
            }
        }
        // A tie keeps this tile; only a strictly larger rival total converts it.
        if (s < 0) {
            FDead = true;
            TGroundTile* other = IsFood() ? static_cast<TGroundTile*>(new TWeed(*world_, 1))
                                          : static_cast<TGroundTile*>(new TFood(*world_, 1));
            ground[cell.x][cell.y] = other;  // the caller frees this tile
            return;
        }
    }
    // Regrowth closes 65% of the gap to the richest same-kind cell of the block, at least 2: v 40
    // with c 100 adds 39.
    int32_t c = 0;
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const TGroundTile* n = ground[WrapCoord(cell.x + dx)][WrapCoord(cell.y + dy)];
            if (n->kind_ == kind_) c = std::max(c, n->FValue);
        }
    }
    const int32_t increase = std::max(roundHalfEven((c - v) * 0.65), 2);
    FValue = std::min(v + increase, MaxAmount);
}

// ---- eggs ----

TEgg::TEgg(World& world, int32_t energy, uint8_t team, TPoint cell)
    : TTeamTile(world, roundHalfEven(energy * 0.8), team) {
    FPos = cell;
    FValue = EggHatchCountdown;
}

TColor TEgg::GetColor() {
    // Brightens as the countdown falls: countdown 12 gives 0, 6 gives 255 - 127.5 before rounding.
    const int32_t level = 255 - roundHalfEven(FValue / 12.0 * 255.0);
    return ShadeColor(world_->random, static_cast<int32_t>(TeamRed(FTeam)), static_cast<int32_t>(TeamGreen(FTeam)),
                      static_cast<int32_t>(TeamBlue(FTeam)), level);
}

void TEgg::Update(TPoint cell) {
    FValue = wrapSub(FValue, 1);
    // Hatches only when the countdown reaches exactly 0.
    if (FValue != 0) return;
    FDead = true;
    World& w = *world_;
    TAnt* occupant = w.AntMap[cell.x][cell.y];
    if (occupant == nullptr) {
        auto* ant = new TAnt(w, FEnergy, FTeam);
        // The hatchling inherits the memory the egg's layer filled in.
        ant->FMemory = FMemory;
        w.AntMap.Set(cell.x, cell.y, ant);
        w.LogLine(FormatLine("Egg at [%d,%d] of %s came out", cell.x, cell.y, w.TeamName(FTeam)));
    } else if (occupant->IsFresh()) {
        w.LogLine(FormatLine("Egg at [%d,%d] of %s didnt come out because of an fresh ant of %s (killed) already in place",
                             cell.x, cell.y, w.TeamName(FTeam), w.TeamName(occupant->FTeam)));
        delete occupant;
        w.AntMap.Set(cell.x, cell.y, nullptr);
    } else {
        w.LogLine(FormatLine("Egg at [%d,%d] of %s didnt come out because of an ant of %s already in place", cell.x,
                             cell.y, w.TeamName(FTeam), w.TeamName(occupant->FTeam)));
    }
}

// ---- ants ----

TAnt::TAnt(World& world, int32_t energy, uint8_t team) : TTeamTile(world, energy, team) {
    // Consumes one draw of the world's random source per ant built.
    FHeading = static_cast<uint8_t>(world.Random(4));
}

TColor TAnt::GetColor() {
    return ShadeColor(world_->random, static_cast<int32_t>(TeamRed(FTeam)), static_cast<int32_t>(TeamGreen(FTeam)),
                      static_cast<int32_t>(TeamBlue(FTeam)), 255);
}

int32_t TAnt::Strength() const { return wrapMul(FAttack, FEnergy); }

// ---- egg list ----

int TEggList::Add(std::unique_ptr<TEgg> egg) {
    eggs_.push_back(std::move(egg));
    // The index is only valid until a Delete or RemoveDead shifts the eggs.
    return Count() - 1;
}

void TEggList::Delete(int index) { eggs_.erase(eggs_.begin() + index); }

void TEggList::RemoveDead() {
    // Run after the egg pass, so no egg is freed while the list is being walked.
    std::erase_if(eggs_, [](const std::unique_ptr<TEgg>& egg) { return egg->FDead; });
}

}  // namespace colonyx
