#include "plugin_call.h"

#include <csetjmp>

#include "ant_callbacks.h"
#include "exec_ai_call.h"
#include "plugin_guard.h"
#include "tiles.h"
#include "world.h"

namespace colonyx {

// Both calls run under a PluginCallGuard: a crash in the plug-in's code or a
// call past the turn limit comes back to the else branch, which puts the
// plug-in out of the match and throws a PluginFault.

void CallExecAI(World& world, TAISlot& slot, TAnt& ant) {
    world.RunningTeam = ant.FTeam;
    PluginCallGuard guard(world, slot, ant.FTeam, PluginEntry::ExecAI);
    guard.context_ = &ant;
    if (sigsetjmp(guard.ResumePoint(), 0) == 0) {
        guard.Enter();
        CallWithTable(slot.ExecAI, CallbackCodes(), &ant, &ant.FMemory);
        guard.Leave();
    } else {
        guard.PutOutOfMatch();
    }
    world.RunningTeam = -1;
}

void CallAIInfo(World& world, TAISlot& slot, TAIInfoFn aiInfo, TAIInfo& scratch) {
    const auto team = static_cast<int32_t>(&slot - world.AISlots.data());
    world.RunningTeam = team;
    PluginCallGuard guard(world, slot, team, PluginEntry::AIInfo);
    if (sigsetjmp(guard.ResumePoint(), 0) == 0) {
        guard.Enter();
        aiInfo(&scratch);
        guard.Leave();
    } else {
        guard.PutOutOfMatch();
    }
    world.RunningTeam = -1;
}

}  // namespace colonyx
