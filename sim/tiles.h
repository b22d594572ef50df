#pragma once

// Everything that stands on a cell: ground tiles (food, weed), ants and eggs.

#include <cstdint>
#include <memory>
#include <vector>

#include "colonyx_plugin.h"
#include "colors.h"

namespace colonyx {

class World;

class TTile {
public:
    explicit TTile(World& world);
    virtual ~TTile();
    TTile(const TTile&) = delete;
    TTile& operator=(const TTile&) = delete;

    virtual TColor GetColor() = 0;
    // The tile's behaviour for one step; `cell` is where the caller found it.
    virtual void Update(TPoint cell) { (void)cell; }

    int32_t FValue = 0;  // ground: amount 0..180; egg: hatch countdown
    bool FDead = false;  // taken off the arena, freed by the pass that runs it

protected:
    World* world_;
};

enum class GroundKind : uint8_t { Food, Weed };

class TGroundTile : public TTile {
public:
    GroundKind Kind() const { return kind_; }
    bool IsFood() const { return kind_ == GroundKind::Food; }
    bool IsWeed() const { return kind_ == GroundKind::Weed; }

    // FValue += delta, clamped to 0..180 (the sum wraps like any int32 sum).
    void AddAmount(int32_t delta);
    // Regrowth and the contest for emptied cells.
    void Update(TPoint cell) override;

protected:
    TGroundTile(World& world, GroundKind kind, int32_t amount);

private:
    GroundKind kind_;
};

class TFood final : public TGroundTile {
public:
    // Amount outside 0..180 draws Random(20) + 60.
    TFood(World& world, int32_t amount) : TGroundTile(world, GroundKind::Food, amount) {}
    TColor GetColor() override;
};

class TWeed final : public TGroundTile {
public:
    TWeed(World& world, int32_t amount) : TGroundTile(world, GroundKind::Weed, amount) {}
    TColor GetColor() override;
};

class TTeamTile : public TTile {
public:
    uint8_t FTeam = 0;
    int32_t FEnergy = 0;
    TPoint FPos{0, 0};

protected:
    TTeamTile(World& world, int32_t energy, uint8_t team) : TTile(world), FTeam(team), FEnergy(energy) {}
};

class TEgg final : public TTeamTile {
public:
    // Keeps round(energy x 0.8); countdown 13. The caller fills FMemory.
    TEgg(World& world, int32_t energy, uint8_t team, TPoint cell);
    TColor GetColor() override;
    // Counts down; at 0 hatches into a fresh ant or fails.
    void Update(TPoint cell) override;

    TAntMemory FMemory{};
};

enum TTurnFlag : uint8_t { tfAttackChanged = 1u << 0, tfActed = 1u << 1 };

class alignas(64) TAnt final : public TTeamTile {
public:
    // Fresh ant: no turns, attack 1, heading Random(4).
    TAnt(World& world, int32_t energy, uint8_t team);
    TColor GetColor() override;
    // The ant's turn: the plug-in call, then upkeep and starvation.
    void Update(TPoint cell) override;
    // Walks, tramples or fights into the neighbouring cell (x, y).
    void MoveTo(int32_t x, int32_t y);

    World& world() const { return *world_; }
    bool IsFresh() const { return FTurns == 0; }
    int32_t Strength() const;

    int32_t FTurns = 0;
    int32_t FK = 0;
    int32_t FAttack = 1;
    uint8_t FHeading = 0;
    uint8_t FTurnFlags = 0;
    // Before the memory block, so that the ant pass finds it on the same
    // cache line as the fields a turn touches.
    int32_t FLastStep = 0;
    TAntMemory FMemory{};
};

// The world's eggs in laying order; owns them.
class TEggList {
public:
    int Count() const { return static_cast<int>(eggs_.size()); }
    TEgg* operator[](int index) const { return eggs_[static_cast<size_t>(index)].get(); }
    int Add(std::unique_ptr<TEgg> egg);
    void Delete(int index);
    void Clear() { eggs_.clear(); }
    // Deletes every egg whose FDead is set, keeping the order of the others.
    void RemoveDead();

private:
    std::vector<std::unique_ptr<TEgg>> eggs_;
};

}  // namespace colonyx
