/* A plug-in whose every turn is a script that the test wrote into the ant's
 * memory block (see script_ops.h). */
#include <string.h>

#include "colonyx_plugin.h"
#include "script_ops.h"

/* Copies four bytes into an int32 with memcpy, so an operand may sit at any offset of the block;
   the value is read in the host's byte order. */
static int32_t readInt(const uint8_t *p) {
    int32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

/* Result slot n lies at byte 96 + 4n, so slot 2 fills bytes 104..107. Once seven results are
   stored, later ones are dropped, which keeps the persistent turn counter in slot 7 (bytes
   124..127) from being overwritten. */
static void putResult(TAntMemory *m, int *slot, int32_t value) {
    if (*slot >= SCRIPT_RESULT_SLOTS) return;
    memcpy(m->bytes + SCRIPT_RESULTS_OFFSET + 4 * *slot, &value, sizeof value);
    (*slot)++;
}

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, "Scripted");
    cxSetShortString(&info->Text2, "test");
    info->Number1 = 1;
    info->Number2 = 2;
    cxSetShortString(&info->Text3, "scripted test plug-in");
}

/* The turn counter is bumped before the script runs, so every call counts, even one whose script
   is empty or stops on an unknown byte; result slots restart at 0 on each call. */
CX_EXPORT void ExecAI(TAntCallbacks cb, TAntMemory *m) {
    int slot = 0;
    int pc = 0;
    int32_t turns = readInt(m->bytes + SCRIPT_RESULTS_OFFSET + 4 * SCRIPT_TURNS_SLOT) + 1;
    memcpy(m->bytes + SCRIPT_RESULTS_OFFSET + 4 * SCRIPT_TURNS_SLOT, &turns, sizeof turns);
    /* The loop ends when pc reaches byte 96, so a script without OP_END stops where the results
       begin. */
    while (pc < SCRIPT_RESULTS_OFFSET) {
        const uint8_t op = m->bytes[pc++];
        switch (op) {
            case OP_END: return;
            case OP_FORWARD: cxForward(&cb); break;
            case OP_EAT: cxEat(&cb, readInt(m->bytes + pc)); pc += 4; break;
            case OP_CUT: cxCutWeed(&cb, readInt(m->bytes + pc)); pc += 4; break;
            case OP_LAY_EGG: cxLayEgg(&cb, readInt(m->bytes + pc), m); pc += 4; break;
            case OP_LAY_EGG_NULL: cxLayEgg(&cb, readInt(m->bytes + pc), NULL); pc += 4; break;
            case OP_ATTACK_UP: cxAttackUp(&cb); break;
            case OP_ATTACK_DOWN: cxAttackDown(&cb); break;
            case OP_ATTACK_UP_ALT: cxAttackUpAlt(&cb); break;
            case OP_ATTACK_DOWN_ALT: cxAttackDownAlt(&cb); break;
            case OP_SET_HEADING: cxSetHeading(&cb, m->bytes[pc++]); break;
            case OP_SET_SCENT: cxSetScent(&cb, (char)m->bytes[pc++]); break;
            /* pc points at the length byte here; the record is that byte plus its characters, so a
               length of 5 moves pc on by 6. */
            case OP_LOG:
                cxLog(&cb, m->bytes + pc);
                pc += 1 + m->bytes[pc];
                break;
            /* Reads the callback table as pointer-sized entries and checks that the entries at
               positions 1, 3, ..., 63 all equal entry 1, then stores the flag and both 32-bit
               halves of entry 1, using three slots. */
            case OP_CHECK_CONTEXTS: {
                const TAntContext *entries = (const TAntContext *)&cb;
                int same = 1;
                int i;
                uint64_t ctx;
                for (i = 0; i < 32; i++) same = same && entries[2 * i + 1] == entries[1];
                memcpy(&ctx, &entries[1], sizeof ctx);
                putResult(m, &slot, same);
                putResult(m, &slot, (int32_t)(uint32_t)ctx);
                putResult(m, &slot, (int32_t)(uint32_t)(ctx >> 32));
                break;
            }
            /* cb is this call's own copy of the table; returning at once keeps the rest of the
               script from calling through the zeroed entries. */
            case OP_SCRIBBLE_TABLE: memset(&cb, 0, sizeof cb); return;
            case OP_GET_ENERGY: putResult(m, &slot, cxGetEnergy(&cb)); break;
            case OP_GET_ATTACK: putResult(m, &slot, cxGetAttack(&cb)); break;
            /* x and y are two int32 operands at pc and pc + 4, hence the step of 8. */
            case OP_FOOD_AT: putResult(m, &slot, cxFoodAt(&cb, readInt(m->bytes + pc), readInt(m->bytes + pc + 4))); pc += 8; break;
            case OP_ANT_AT: putResult(m, &slot, cxAntAt(&cb, readInt(m->bytes + pc), readInt(m->bytes + pc + 4))); pc += 8; break;
            case OP_NEAREST_SCENT: putResult(m, &slot, cxNearestScent(&cb)); break;
            case OP_TURN_LEFT: cxTurnLeft(&cb); break;
            case OP_TURN_RIGHT: cxTurnRight(&cb); break;
            case OP_GET_HEADING: putResult(m, &slot, cxGetHeading(&cb)); break;
            /* Any byte that is not a known op ends the turn just as OP_END does. */
            default: return;
        }
    }
}
