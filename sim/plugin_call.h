#pragma once

// The two places where the program calls into a plug-in.

#include "ai_slot.h"
#include "colonyx_plugin.h"

namespace colonyx {

class TAnt;
class World;

// Runs one ant's turn in its team's plug-in, with a callback table built on
// the stack for this call. A failure raised inside passes on to the caller.
void CallExecAI(World& world, TAISlot& slot, TAnt& ant);

// Calls a plug-in's AIInfo on a scratch record.
void CallAIInfo(World& world, TAISlot& slot, TAIInfoFn aiInfo, TAIInfo& scratch);

}  // namespace colonyx
