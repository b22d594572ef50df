/* The little language of the scripted test plug-in. A test writes a script
 * into an ant's memory block; the plug-in runs it from byte 0 at every turn.
 * Bytes 96..127 hold results: query results go to slots 0..6 (int32, in the
 * order the queries run, restarting every turn); slot 7 counts turns and
 * persists. */
#ifndef COLONYX_TEST_SCRIPT_OPS_H
#define COLONYX_TEST_SCRIPT_OPS_H

enum ScriptOp {
    OP_END = 0,
    OP_FORWARD = 1,
    OP_EAT = 2,            /* int32 amount */
    OP_CUT = 3,            /* int32 amount */
    OP_LAY_EGG = 4,        /* int32 energy; the ant's own block */
    OP_LAY_EGG_NULL = 5,   /* int32 energy; null block */
    OP_ATTACK_UP = 6,
    OP_ATTACK_DOWN = 7,
    OP_ATTACK_UP_ALT = 8,
    OP_ATTACK_DOWN_ALT = 9,
    OP_SET_HEADING = 10,   /* uint8 */
    OP_SET_SCENT = 11,     /* uint8 */
    OP_LOG = 12,           /* length byte + characters */
    OP_CHECK_CONTEXTS = 13, /* result: 1 if all 32 contexts are equal; then the low and high half of it */
    OP_SCRIBBLE_TABLE = 14, /* overwrites the plug-in's copy of the table */
    OP_GET_ENERGY = 15,    /* result */
    OP_GET_ATTACK = 16,    /* result */
    OP_FOOD_AT = 17,       /* int32 x, int32 y; result */
    OP_ANT_AT = 18,        /* int32 x, int32 y; result */
    OP_NEAREST_SCENT = 19, /* result */
    OP_TURN_LEFT = 20,
    OP_TURN_RIGHT = 21,
    OP_GET_HEADING = 22    /* result */
};

#define SCRIPT_RESULTS_OFFSET 96
#define SCRIPT_RESULT_SLOTS 7
#define SCRIPT_TURNS_SLOT 7

#endif
