// Throws a C++ exception from every ExecAI call, after counting the call in
// the ant's memory.
#include <stdexcept>

#include "colonyx_plugin.h"

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory* memory) {
    (void)callbacks;
    memory->bytes[0]++;
    throw std::runtime_error("thrown by the plug-in on purpose");
}
