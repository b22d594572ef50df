/* Needs a library that is not installed anywhere the loader looks. */
#include "colonyx_plugin.h"

int cx_missing_dependency_value(void);

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    (void)callbacks;
    memory->bytes[0] = (uint8_t)cx_missing_dependency_value();
}
