/* Calls random callbacks with random and extreme arguments: offsets of any
 * size, every heading and scent byte, amounts and energies at both ends of
 * the 32-bit range, null and misaligned (but valid) pointers. Its random
 * state lives in the first 8 bytes of the ant's memory, so eggs inherit it. */
#include <stdint.h>
#include <string.h>

#include "colonyx_plugin.h"

static uint64_t seeds = 0x9E3779B97F4A7C15u;

static uint64_t next(uint64_t *s) {
    uint64_t x = *s;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    *s = x;
    return x * 0x2545F4914F6CDD1Du;
}

static int32_t extreme(uint64_t *s) {
    static const int32_t pool[] = {0,    1,     -1,     2,         -2,        3,         4,
                                   63,   64,    -63,    -64,       65,        127,       128,
                                   179,  180,   181,    -180,      199,       200,       201,
                                   1000, 65535, -65536, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    const uint64_t r = next(s);
    if (r % 4 == 0) return (int32_t)(uint32_t)(r >> 32);
    if (r % 4 == 1) return pool[(r >> 8) % (sizeof pool / sizeof pool[0])];
    return (int32_t)((r >> 8) % 240) - 20; /* everyday values keep the colonies alive */
}

/* A pointer to a point: null, aligned, or one to three bytes off alignment. */
static TPoint *pointAt(uint64_t *s, unsigned char *buffer, TPoint value) {
    const uint64_t r = next(s);
    if (r % 5 == 0) return NULL;
    unsigned char *at = buffer + (r >> 8) % 4;
    memcpy(at, &value, sizeof value);
    return (TPoint *)(void *)at;
}

CX_EXPORT void ExecAI(TAntCallbacks cb, TAntMemory *memory) {
    uint64_t s;
    memcpy(&s, memory->bytes, sizeof s);
    if (s == 0) {
        seeds = seeds * 6364136223846793005u + 1442695040888963407u;
        s = seeds | 1u;
    }
    unsigned char buffer[sizeof(TPoint) + 8];
    unsigned char text[260];
    TAntMemory block;
    const unsigned calls = (unsigned)(next(&s) % 24);
    for (unsigned i = 0; i < calls; ++i) {
        const int32_t a = extreme(&s);
        const int32_t b = extreme(&s);
        const TPoint point = {extreme(&s), extreme(&s)};
        const uint64_t r = next(&s);
        switch (r % 40) {
            case 0: cxForward(&cb); break;
            case 1: cxEat(&cb, a); break;
            case 2: cxCutWeed(&cb, a); break;
            case 3:
                if ((r >> 8) % 3 == 0) {
                    cxLayEgg(&cb, a, NULL);
                } else if ((r >> 8) % 3 == 1) {
                    cxLayEgg(&cb, a, memory);
                } else {
                    for (size_t k = 0; k < sizeof block.bytes; ++k) block.bytes[k] = (uint8_t)next(&s);
                    cxLayEgg(&cb, a, &block);
                }
                break;
            case 4: (void)cxFoodAt(&cb, a, b); break;
            case 5: (void)cxWeedAt(&cb, a, b); break;
            case 6: (void)cxAntAt(&cb, a, b); break;
            case 7: (void)cxFoodAtYX(&cb, a, b); break;
            case 8: (void)cxWeedAtYX(&cb, a, b); break;
            case 9: (void)cxAntAtYX(&cb, a, b); break;
            case 10: cxFaceNorth(&cb); break;
            case 11: cxFaceEast(&cb); break;
            case 12: cxFaceSouth(&cb); break;
            case 13: cxFaceWest(&cb); break;
            case 14: cxSetHeading(&cb, (uint8_t)(r >> 16)); break;
            case 15: cxTurnLeft(&cb); break;
            case 16: cxTurnRight(&cb); break;
            case 17: cxFaceHome(&cb); break;
            case 18: (void)cxGetHeading(&cb); break;
            case 19: (void)cxHeadingTo(&cb, pointAt(&s, buffer, point)); break;
            case 20: cxAttackUp(&cb); break;
            case 21: cxAttackDown(&cb); break;
            case 22: (void)cxGetAttack(&cb); break;
            case 23: cxAttackUpAlt(&cb); break;
            case 24: cxAttackDownAlt(&cb); break;
            case 25: cxSetScent(&cb, (char)(r >> 16)); break;
            case 26: (void)cxScentAt(&cb, a, b); break;
            case 27: (void)cxNearestScent(&cb); break;
            case 28: cxGetHome(&cb, pointAt(&s, buffer, point)); break;
            case 29:
                if ((r >> 8) % 8 == 0) {
                    cxLog(&cb, NULL);
                } else if ((r >> 8) % 8 == 1) {
                    /* any length byte, any characters, from an odd address */
                    for (size_t k = 0; k < sizeof text; ++k) text[k] = (unsigned char)next(&s);
                    cxLog(&cb, text + 1 + (r >> 16) % 3);
                }
                break;
            case 30: (void)cxGetEnergy(&cb); break;
            case 31: (void)cxDistanceTo(&cb, pointAt(&s, buffer, point)); break;
            case 32:
                /* scribble over the rest of the ant's own block */
                memory->bytes[8 + (r >> 8) % 120] = (uint8_t)(r >> 16);
                break;
            case 33:
                /* heading above 3, then act on it */
                cxSetHeading(&cb, (uint8_t)(4 + (r >> 16) % 252));
                cxForward(&cb);
                break;
            default:
                /* walk on, turning now and then, so that colonies meet */
                if ((r >> 8) % 4 == 0) cxTurnRight(&cb);
                cxForward(&cb);
                break;
        }
    }
    memcpy(memory->bytes, &s, sizeof s);
}

CX_EXPORT void AIInfo(TAIInfo *info) {
    cxSetShortString(&info->Name, "Chaos");
    cxSetShortString(&info->Text2, "random callbacks");
    info->Number1 = 0;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "N/A");
}
