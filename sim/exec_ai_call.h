#pragma once

// The call of a plug-in's ExecAI itself, with a callback table of its own.

#include "colonyx_plugin.h"

namespace colonyx {

// Calls execAI(table, memory), where the table holds the code of each entry
// of `codes` and `context` as every entry's context. On x86-64 the table is
// written straight into the call's argument area, where the plug-in receives
// it by value, instead of being built on the side and copied there.
void CallWithTable(TExecAI execAI, const TAntCallbacks& codes, void* context, TAntMemory* memory);

}  // namespace colonyx
