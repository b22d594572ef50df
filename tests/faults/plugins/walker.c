/* A well-behaved team: counts its calls in the first four bytes of the ant's
 * memory, turns right when its way is blocked, and walks. */
#include <string.h>

#include "colonyx_plugin.h"

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    uint32_t calls;
    memcpy(&calls, memory->bytes, sizeof calls);
    calls++;
    memcpy(memory->bytes, &calls, sizeof calls);
    if (cxAntAt(&callbacks, 0, 1) != -1) cxTurnRight(&callbacks);
    cxForward(&callbacks);
}

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, "Walker");
    cxSetShortString(&info->Text2, "test team");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}
