#pragma once

// The 32 operations that a plug-in calls during an ant's turn.

#include "colonyx_plugin.h"

namespace colonyx {

class TAnt;

// Fills all 32 entries with their code and the ant as context.
void FillCallbacks(TAntCallbacks& table, TAnt& ant);

// The code of all 32 entries, with null contexts.
const TAntCallbacks& CallbackCodes();

}  // namespace colonyx
