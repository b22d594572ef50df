// A plug-in that fails on every turn, to show how the window reports a
// failure raised inside a plug-in during a step.
#include <cstring>
#include <stdexcept>

#include "colonyx_plugin.h"

CX_EXPORT void AIInfo(TAIInfo* info) {
    std::memset(info, 0, sizeof *info);
    const char name[] = "Thrower";
    info->Name.length = sizeof name - 1;
    std::memcpy(info->Name.chars, name, sizeof name - 1);
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory* memory) {
    (void)callbacks;
    (void)memory;
    throw std::runtime_error("ui_thrower failed on purpose");
}
