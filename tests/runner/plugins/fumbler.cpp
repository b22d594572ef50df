// Throws from its third ExecAI call, once; behaves like an idle plug-in otherwise.
#include <stdexcept>

#include "colonyx_plugin.h"

namespace {
int calls = 0;
}

CX_EXPORT void AIInfo(TAIInfo* info) {
    cxSetShortString(&info->Name, "Fumbler");
    cxSetShortString(&info->Text2, "N/A");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory* memory) {
    (void)callbacks;
    (void)memory;
    if (++calls == 3) throw std::runtime_error("fumbled on purpose");
}
