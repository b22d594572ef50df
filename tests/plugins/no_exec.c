/* Has AIInfo but no ExecAI: the loader must reject it without calling AIInfo. */
#include "colonyx_plugin.h"

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, "Should never be read");
    info->Text2.length = 0;
    info->Number1 = 0;
    info->Number2 = 0;
    info->Text3.length = 0;
}
