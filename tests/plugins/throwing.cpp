// Throws from ExecAI once the ant's memory byte 0 is non-zero; from AIInfo
// when the library is named throwing_info.so (two targets, one source).
#include <stdexcept>

#include "colonyx_plugin.h"

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory* memory) {
    cxLogText(&callbacks, "before the failure");
    if (memory->bytes[0] != 0) throw std::runtime_error("the plug-in gave up on purpose");
    memory->bytes[0] = 1;
}

#ifdef THROW_FROM_AIINFO
CX_EXPORT void AIInfo(TAIInfo* info) {
    (void)info;
    throw std::runtime_error("AIInfo failed on purpose");
}
#else
CX_EXPORT void AIInfo(TAIInfo* info) {
    cxSetShortString(&info->Name, "Thrower");
    cxSetShortString(&info->Text2, "N/A");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}
#endif
