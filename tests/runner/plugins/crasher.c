/* Writes through a null pointer in its second ExecAI call: a crash in the
 * plug-in's own code, which the program must survive. */
#include "colonyx_plugin.h"

static int calls = 0;

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, "Crasher");
    cxSetShortString(&info->Text2, "N/A");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    (void)callbacks;
    (void)memory;
    if (++calls == 2) {
        volatile int *nowhere = 0;
        *nowhere = 1;
    }
}
