#include "plugin_call.h"

#include "ant_callbacks.h"
#include "tiles.h"
#include "world.h"

namespace colonyx {

void CallExecAI(World& world, TAISlot& slot, TAnt& ant) {
    (void)world;
    TAntCallbacks table;
    FillCallbacks(table, ant);
    slot.ExecAI(table, &ant.FMemory);
}

void CallAIInfo(World& world, TAISlot& slot, TAIInfoFn aiInfo, TAIInfo& scratch) {
    (void)world;
    (void)slot;
    aiInfo(&scratch);
}

}  // namespace colonyx
