/*
 * Implements the 32 callbacks that a plug-in's ExecAI calls for one ant; the context of every
 * entry is the TAnt itself, through which each callback reads or changes the ant and its world.
 * Body actions share the tfActed turn flag, so only the first one that passes its own checks takes
 * effect in a turn, and attack changes share tfAttackChanged in the same way. Every table entry is
 * a Checked wrapper that runs the guard's safe point first when the call carries another context
 * or the time has run out. FillCallbacks copies the constant code table and writes the ant's
 * address into each context slot. Pointers coming from the plug-in are only read or written
 * through ReadPluginMemory and WritePluginMemory.
 */
#include "ant_callbacks.h"

#include <algorithm>
#include <cstring>

#include "geometry.h"
#include "plugin_call.h"
#include "plugin_guard.h"
#include "plugin_memory.h"
#include "teams.h"
#include "text_format.h"
#include "tiles.h"
#include "world.h"
#include "wrapping_math.h"

namespace colonyx {

namespace {

// The ant of this turn. The guard's safe point has already passed: every
// entry of the table is Checked<callback> (below), which runs it first.
TAnt& self(TAntContext ctx) { return *static_cast<TAnt*>(ctx); }

// The cell at an ant-relative offset of any size.
TPoint targetCell(const TAnt& ant, int32_t x, int32_t y) {
    // The offset is turned by the ant's heading and then added to its position with wrapping, so
    // the result is an arena cell however large x and y are.
    return AddWrapped(RotateByHeading({x, y}, ant.FHeading), ant.FPos);
}

const TGroundTile& groundAt(const TAnt& ant, int32_t x, int32_t y) {
    const TPoint t = targetCell(ant, x, y);
    // GroundMap is indexed [x][y]; t is already wrapped into the arena.
    return *ant.world().GroundMap[t.x][t.y];
}

TGroundTile& groundUnder(TAnt& ant) { return *ant.world().GroundMap[ant.FPos.x][ant.FPos.y]; }

// ---- body actions ----

void Forward(TAntContext ctx) {
    TAnt& ant = self(ctx);
    // The flag is set before MoveTo, so the turn's body action is spent whatever MoveTo does with
    // the target.
    if (ant.FTurnFlags & tfActed) return;
    ant.FTurnFlags |= tfActed;
    // {0, 1} is one cell straight ahead before it is turned by the heading.
    const TPoint target = AddWrapped(RotateByHeading({0, 1}, ant.FHeading), ant.FPos);
    ant.MoveTo(target.x, target.y);
}

void Eat(TAntContext ctx, int32_t amount) {
    TAnt& ant = self(ctx);
    TGroundTile& tile = groundUnder(ant);
    // The cell is tested before the flag is taken, so Eat on a cell without food leaves the body
    // action free.
    if (!tile.IsFood() || (ant.FTurnFlags & tfActed)) return;
    ant.FTurnFlags |= tfActed;
    if (amount >= 0) {
        // Example: amount 50 on a tile of 30 gives m = 30, so energy rises by 30 and the tile
        // falls by 30. For amount -50 and energy 20, m = 20 moves from energy to the tile.
        const int32_t m = std::min(amount, tile.FValue);
        ant.FEnergy = wrapAdd(ant.FEnergy, m);
        tile.AddAmount(wrapNeg(m));
    } else {
        // -amount wraps for the most negative amount, as 32-bit negation does
        const int32_t m = std::min(wrapNeg(amount), ant.FEnergy);
        ant.FEnergy = wrapSub(ant.FEnergy, m);
        tile.AddAmount(m);
    }
}

void CutWeed(TAntContext ctx, int32_t amount) {
    TAnt& ant = self(ctx);
    TGroundTile& tile = groundUnder(ant);
    if (!tile.IsWeed() || (ant.FTurnFlags & tfActed)) return;
    ant.FTurnFlags |= tfActed;
    // A planting attempt still spends the body action; it only logs a line and leaves the weed as
    // it is.
    if (amount < 1) {
        World& w = ant.world();
        w.LogLine(FormatLine("%s's AI is more stupid than stupid and tried to PLANT weed.", w.TeamName(ant.FTeam)));
        return;
    }
    tile.AddAmount(wrapNeg(amount));
}

void LayEgg(TAntContext ctx, int32_t energy, const TAntMemory* memory) {
    TAnt& ant = self(ctx);
    TAntMemory block{};  // a null block gives the egg an all-zero memory
    // The plug-in's block is copied before the refusals are tested, so it is read even when no egg
    // is laid.
    if (memory != nullptr) ReadPluginMemory(&block, memory, sizeof block, "LayEgg");
    if (ant.FTurnFlags & tfActed) return;
    if (ant.FEnergy < 200) return;
    ant.FTurnFlags |= tfActed;
    // The egg gets at most 200, yet the ant pays the full requested energy: with energy 500 and
    // 300 of its own, the egg is built with 200 and the ant ends at -200.
    const int32_t c = std::min({200, energy, ant.FEnergy});
    auto egg = std::make_unique<TEgg>(ant.world(), c, ant.FTeam, ant.FPos);
    egg->FMemory = block;
    ant.world().EggList.Add(std::move(egg));
    ant.FEnergy = wrapSub(ant.FEnergy, energy);
}

// ---- ground and ant queries ----

int32_t FoodAt(TAntContext ctx, int32_t x, int32_t y) {
    const TGroundTile& g = groundAt(self(ctx), x, y);
    // Any cell that is not food answers -1.
    return g.IsFood() ? g.FValue : -1;
}

int32_t WeedAt(TAntContext ctx, int32_t x, int32_t y) {
    const TGroundTile& g = groundAt(self(ctx), x, y);
    return g.IsWeed() ? g.FValue : -1;
}

int32_t AntAt(TAntContext ctx, int32_t x, int32_t y) {
    const TAnt& ant = self(ctx);
    const TPoint t = targetCell(ant, x, y);
    const TAnt* other = ant.world().AntMap[t.x][t.y];
    if (other == nullptr) return -1;
    // An ant of the asker's own team answers 0, and so does any ant of team 0, since its team
    // number is 0 as well.
    return other->FTeam == ant.FTeam ? 0 : other->FTeam;
}

// The YX forms only swap the argument order before delegating.
int32_t FoodAtYX(TAntContext ctx, int32_t y, int32_t x) { return FoodAt(ctx, x, y); }
int32_t WeedAtYX(TAntContext ctx, int32_t y, int32_t x) { return WeedAt(ctx, x, y); }
int32_t AntAtYX(TAntContext ctx, int32_t y, int32_t x) { return AntAt(ctx, x, y); }

// ---- heading ----

void FaceNorth(TAntContext ctx) { self(ctx).FHeading = 0; }
void FaceEast(TAntContext ctx) { self(ctx).FHeading = 1; }
void FaceSouth(TAntContext ctx) { self(ctx).FHeading = 2; }
void FaceWest(TAntContext ctx) { self(ctx).FHeading = 3; }
// Any byte is stored as it is; TurnLeft from 6 gives (6 + 3) % 4 = 1.
void SetHeading(TAntContext ctx, uint8_t heading) { self(ctx).FHeading = heading; }
void TurnLeft(TAntContext ctx) {
    TAnt& ant = self(ctx);
    ant.FHeading = static_cast<uint8_t>((ant.FHeading + 3) % 4);
}
void TurnRight(TAntContext ctx) {
    TAnt& ant = self(ctx);
    ant.FHeading = static_cast<uint8_t>((ant.FHeading + 1) % 4);
}
void FaceHome(TAntContext ctx) {
    TAnt& ant = self(ctx);
    // The heading runs from the ant's cell to its team's nest in TeamHomes.
    ant.FHeading = HeadingTowards(ant.FPos, TeamHomes[ant.FTeam]);
}
uint8_t GetHeading(TAntContext ctx) { return self(ctx).FHeading; }

uint8_t HeadingTo(TAntContext ctx, const TPoint* point) {
    const TAnt& ant = self(ctx);
    // Without a point the answer is the heading the ant faces, read as 0..3.
    if (point == nullptr) return static_cast<uint8_t>(ant.FHeading & 3u);
    TPoint p;
    ReadPluginMemory(&p, point, sizeof p, "HeadingTo");
    // The offset is turned by the heading and then taken as a direction from the own cell; it is
    // never added to the position.
    return HeadingTowards(ant.FPos, RotateByHeading(p, ant.FHeading));
}

// ---- attack level: one change per turn, shared by entries 20, 21, 23, 24 ----

void AttackUp(TAntContext ctx) {
    TAnt& ant = self(ctx);
    // One flag is shared by both directions and by both Alt entries, so only the first change in a
    // turn counts.
    if (ant.FTurnFlags & tfAttackChanged) return;
    ant.FTurnFlags |= tfAttackChanged;
    ant.FAttack = wrapAdd(ant.FAttack, 1);
}

void AttackDown(TAntContext ctx) {
    TAnt& ant = self(ctx);
    if (ant.FTurnFlags & tfAttackChanged) return;
    ant.FTurnFlags |= tfAttackChanged;
    // At level 1 the flag is still spent although the level stays unchanged.
    if (ant.FAttack > 1) ant.FAttack = ant.FAttack - 1;
}

int32_t GetAttack(TAntContext ctx) { return self(ctx).FAttack; }

// ---- scent ----

void SetScent(TAntContext ctx, char mark) {
    TAnt& ant = self(ctx);
    // Whether a byte of 64 or below clears the mark is left to Scent.Set.
    ant.world().Scent.Set(ant.FPos.x, ant.FPos.y, static_cast<uint8_t>(mark));
}

char ScentAt(TAntContext ctx, int32_t x, int32_t y) {
    const TAnt& ant = self(ctx);
    const TPoint t = targetCell(ant, x, y);
    return static_cast<char>(ant.world().Scent.At(t.x, t.y));
}

int32_t NearestScent(TAntContext ctx) {
    const TAnt& ant = self(ctx);
    return ant.world().Scent.NearestMark(ant.FPos);
}

// ---- home, log, energy, distance ----

void GetHome(TAntContext ctx, TPoint* home) {
    const TAnt& ant = self(ctx);
    if (home == nullptr) return;
    const TPoint nest = TeamHomes[ant.FTeam];
    // The nest is written out through WritePluginMemory rather than by storing to *home directly.
    WritePluginMemory(home, &nest, sizeof nest, "GetHome");
}

void Log(TAntContext ctx, const uint8_t* text) {
    TAnt& ant = self(ctx);
    if (text == nullptr) return;
    TShortString copy;
    // The length byte is read first, then exactly that many characters; 255 at most fits chars.
    ReadPluginMemory(&copy.length, text, 1, "Log");
    ReadPluginMemory(copy.chars, text + 1, copy.length, "Log");
    std::string line = "DLL: ";
    line.append(copy.chars, copy.length);
    ant.world().LogLine(std::move(line));
}

int32_t GetEnergy(TAntContext ctx) { return self(ctx).FEnergy; }

int32_t DistanceTo(TAntContext ctx, const TPoint* cell) {
    const TAnt& ant = self(ctx);
    if (cell == nullptr) return -1;
    TPoint p;
    ReadPluginMemory(&p, cell, sizeof p, "DistanceTo");
    // p may hold any coordinates; TorusDistance measures from it to the ant's cell.
    return TorusDistance(p, ant.FPos);
}

// The entry that the table holds for a callback: the guard's safe point, then
// the callback. The usual case (this turn's context, time left) is tested
// inline; anything else takes PluginSafePoint in a function of its own, so
// that the callbacks themselves keep no registers aside for it.
template <auto Callback>
struct Checked;

// The specialisation takes the return type and argument types from the callback's own signature.
template <typename R, typename... Args, R (*Callback)(TAntContext, Args...)>
struct Checked<Callback> {
    static R entry(TAntContext ctx, Args... args) {
        const PluginCallGuard* call = CurrentPluginCall();
        // When no guarded call is active, call is null and the callback runs directly.
        if (call != nullptr && (call->overrun_ || ctx != call->context_)) [[unlikely]]
            return safePointFirst(ctx, args...);
        return Callback(ctx, args...);
    }
    // Kept out of line and marked cold so that the fast path in entry stays small.
    [[gnu::noinline, gnu::cold]] static R safePointFirst(TAntContext ctx, Args... args) {
        PluginSafePoint(ctx);
        return Callback(ctx, args...);
    }
};

// The code of every entry; each call pairs them with its ant as context.
constexpr TAntCallbacks kCodes = {
    .Forward = {Checked<Forward>::entry, nullptr},
    .Eat = {Checked<Eat>::entry, nullptr},
    .CutWeed = {Checked<CutWeed>::entry, nullptr},
    .LayEgg = {Checked<LayEgg>::entry, nullptr},
    .FoodAt = {Checked<FoodAt>::entry, nullptr},
    .WeedAt = {Checked<WeedAt>::entry, nullptr},
    .AntAt = {Checked<AntAt>::entry, nullptr},
    .FoodAtYX = {Checked<FoodAtYX>::entry, nullptr},
    .WeedAtYX = {Checked<WeedAtYX>::entry, nullptr},
    .AntAtYX = {Checked<AntAtYX>::entry, nullptr},
    .FaceNorth = {Checked<FaceNorth>::entry, nullptr},
    .FaceEast = {Checked<FaceEast>::entry, nullptr},
    .FaceSouth = {Checked<FaceSouth>::entry, nullptr},
    .FaceWest = {Checked<FaceWest>::entry, nullptr},
    .SetHeading = {Checked<SetHeading>::entry, nullptr},
    .TurnLeft = {Checked<TurnLeft>::entry, nullptr},
    .TurnRight = {Checked<TurnRight>::entry, nullptr},
    .FaceHome = {Checked<FaceHome>::entry, nullptr},
    .GetHeading = {Checked<GetHeading>::entry, nullptr},
    .HeadingTo = {Checked<HeadingTo>::entry, nullptr},
    .AttackUp = {Checked<AttackUp>::entry, nullptr},
    .AttackDown = {Checked<AttackDown>::entry, nullptr},
    .GetAttack = {Checked<GetAttack>::entry, nullptr},
    .AttackUpAlt = {Checked<AttackUp>::entry, nullptr},
    .AttackDownAlt = {Checked<AttackDown>::entry, nullptr},
    .SetScent = {Checked<SetScent>::entry, nullptr},
    .ScentAt = {Checked<ScentAt>::entry, nullptr},
    .NearestScent = {Checked<NearestScent>::entry, nullptr},
    .GetHome = {Checked<GetHome>::entry, nullptr},
    .Log = {Checked<Log>::entry, nullptr},
    .GetEnergy = {Checked<GetEnergy>::entry, nullptr},
    .DistanceTo = {Checked<DistanceTo>::entry, nullptr},
};

}  // namespace

void FillCallbacks(TAntCallbacks& t, TAnt& ant) {
    t = kCodes;
    void* const context = &ant;
    auto* entries = reinterpret_cast<unsigned char*>(&t);
    // Each entry is a code pointer followed by a context pointer, so the context of entry i sits
    // at (2i + 1) x 8 bytes; entry 3's context is at 56.
    for (size_t i = 0; i < 32; ++i) std::memcpy(entries + (2 * i + 1) * sizeof(void*), &context, sizeof context);
}

// The table as built, with every context left null.
const TAntCallbacks& CallbackCodes() { return kCodes; }

}  // namespace colonyx
