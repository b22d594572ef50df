/*
 * Runs one ant's turn and settles its moves on the shared ant map. Update advances the turn
 * counter, hands the ant to its team's plug-in if one is loaded and still in the match, and then
 * charges the turn's energy cost. MoveTo enters a free cell or removes a fresh occupant. It is
 * blocked by a team-mate, and otherwise the stronger of the two ants wins.
 */
#include "geometry.h"
#include "plugin_call.h"
#include "text_format.h"
#include "tiles.h"
#include "world.h"
#include "wrapping_math.h"

namespace colonyx {

void TAnt::Update(TPoint cell) {
    FTurns = wrapAdd(FTurns, 1);
    FPos = cell;
    FTurnFlags = 0;

    World& w = *world_;
    TAISlot& slot = w.AISlots[FTeam];
    if (slot.Handle != nullptr && slot.ExecAI != nullptr) {
        // A plug-in that is out of the match leaves its ants standing.
        if (!slot.OutOfMatch) CallExecAI(w, slot, *this);
    } else {
        w.LogLine(FormatLine("No AI available for %s", w.TeamName(FTeam)));
    }

    // Each turn costs 3 x attack + 7 energy, in wrapping arithmetic: with attack 4 it costs 19, so
    // an ant left with 19 or less dies.
    FEnergy = wrapSub(FEnergy, wrapAdd(wrapMul(3, FAttack), 7));
    if (FEnergy < 1) {
        // The cell is emptied only while it still holds this ant, so a cell another ant now
        // occupies is left alone.
        if (w.AntMap[FPos.x][FPos.y] == this) w.AntMap.Set(FPos.x, FPos.y, nullptr);
        FDead = true;
    }
}

void TAnt::MoveTo(int32_t x, int32_t y) {
    World& w = *world_;
    TAnt* victim = w.AntMap[x][y];
    auto moveIn = [&] {
        w.AntMap.Set(FPos.x, FPos.y, nullptr);
        w.AntMap.Set(x, y, this);
        FPos = {x, y};
    };
    if (victim == nullptr) {
        moveIn();
        return;
    }
    if (victim->IsFresh()) {
        w.LogLine(FormatLine("Fresh ant of %s killed by an ant of %s at [%d,%d]", w.TeamName(victim->FTeam),
                             w.TeamName(FTeam), x, y));
        delete victim;
        w.AntMap.Set(x, y, nullptr);
        moveIn();
        return;
    }
    if (victim->FTeam == FTeam) return;  // blocked by a team-mate

    const int32_t mine = Strength();
    const int32_t theirs = victim->Strength();
    if (mine > theirs) {
        w.LogLine(FormatLine("Ant of %s won fight against ant of %s (%d vs %d) at [%d,%d]", w.TeamName(FTeam),
                             w.TeamName(victim->FTeam), mine, theirs, x, y));
        delete victim;
        w.AntMap.Set(x, y, nullptr);
        moveIn();
    } else if (mine < theirs) {
        w.LogLine(FormatLine("Ant of %s lost fight against ant of %s (%d vs %d) at [%d,%d]", w.TeamName(FTeam),
                             w.TeamName(victim->FTeam), mine, theirs, x, y));
        // The losing mover empties its own cell and is marked dead; the defender stays where it
        // was.
        w.AntMap.Set(FPos.x, FPos.y, nullptr);
        FDead = true;
    } else {
        w.LogLine(FormatLine("No ants won a fight at [%d,%d] (%d(%s) vs %d(%s))", x, y, mine, w.TeamName(FTeam),
                             theirs, w.TeamName(victim->FTeam)));
    }
}

}  // namespace colonyx
