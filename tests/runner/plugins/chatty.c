/* Stands still and logs one fixed line per turn, "turn <n> home [x,y]". Built
 * under several names (CHATTY_NAME) so that a match has known log lines. */
#include <stdio.h>
#include <string.h>

#include "colonyx_plugin.h"

#ifdef CHATTY_ODD_NAME
/* A quote, a backslash, a line break, a tab, valid UTF-8 (e-acute) and a byte
 * that is not UTF-8: a name that every output must carry safely. */
#define CHATTY_NAME "O\"d\\d\n\t\xC3\xA9\xFF"
#endif

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, CHATTY_NAME);
    cxSetShortString(&info->Text2, "N/A");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    int32_t turns;
    TPoint home;
    char line[64];
    memcpy(&turns, memory->bytes, sizeof turns);
    turns++;
    memcpy(memory->bytes, &turns, sizeof turns);
    cxGetHome(&callbacks, &home);
    snprintf(line, sizeof line, "turn %d home [%d,%d]", (int)turns, (int)home.x, (int)home.y);
    cxLogText(&callbacks, line);
}
