#include "plugin_call.h"

#include "ant_callbacks.h"
#include "tiles.h"
#include "world.h"

namespace colonyx {

void CallExecAI(World& world, TAISlot& slot, TAnt& ant) {
    TAntCallbacks table;
    FillCallbacks(table, ant);
    world.RunningTeam = ant.FTeam;
    slot.ExecAI(table, &ant.FMemory);
    world.RunningTeam = -1;
}

void CallAIInfo(World& world, TAISlot& slot, TAIInfoFn aiInfo, TAIInfo& scratch) {
    world.RunningTeam = static_cast<int32_t>(&slot - world.AISlots.data());
    aiInfo(&scratch);
    world.RunningTeam = -1;
}

}  // namespace colonyx
