/* Eats where there is enough food, walks on otherwise and lays an egg now and
 * then: what it meets depends on the arena, so its match depends on the seed. */
#include <string.h>

#include "colonyx_plugin.h"

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, "Grazer");
    cxSetShortString(&info->Text2, "N/A");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    const TAntCallbacks *cb = &callbacks;
    int32_t turns;
    memcpy(&turns, memory->bytes, sizeof turns);
    turns++;
    memcpy(memory->bytes, &turns, sizeof turns);

    if (turns % 9 == 0 && cxGetEnergy(cb) > 600) {
        cxLayEgg(cb, 200, memory);
    } else if (cxFoodAt(cb, 0, 0) > 30) {
        cxEat(cb, 15);
    } else {
        if (cxFoodAt(cb, 0, 1) < 0) cxTurnRight(cb);
        cxForward(cb);
    }
}
