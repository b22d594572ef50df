/* Does nothing, and has no AIInfo: named after its file. */
#include "colonyx_plugin.h"

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    (void)callbacks;
    (void)memory;
}
