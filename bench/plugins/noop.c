/* A plug-in whose ExecAI does nothing: the engine's whole cost of an ant turn
 * shows against it. The turn benchmark's baseline calls this same export
 * through a dlsym pointer, so both sides run the same callee. */
#include "colonyx_plugin.h"

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory)
{
    (void)callbacks;
    (void)memory;
}
