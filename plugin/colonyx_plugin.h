/*
 * colonyx_plugin.h - everything a Colonyx AI plug-in needs.
 *
 * A plug-in is a shared library (.so, Linux x86-64) exporting, with C linkage:
 *
 *   void ExecAI(TAntCallbacks callbacks, TAntMemory *memory);   required
 *   void AIInfo(TAIInfo *info);                                  optional
 *
 * ExecAI runs one ant's turn. `callbacks` is a table of 32 entries passed by
 * value (the plug-in's own copy); `memory` is the ant's private 128-byte block,
 * kept by the program from turn to turn and never interpreted by it.
 *
 * Each table entry is a code address and a context. Call entry E as
 *     callbacks.E.code(callbacks.E.context, args...)
 * or, shorter, with the inline helpers at the end of this file:
 *     cxForward(&callbacks);  cxFoodAt(&callbacks, 0, 1);
 * The context MUST be passed back unchanged and MUST NOT be interpreted; it and
 * the table are valid only until ExecAI returns. Callbacks never fail: a
 * refused action has no effect and a query answers -1 where there is nothing.
 *
 * Ant-relative offsets (x, y) count x cells to the ant's right and y cells
 * ahead; they may be of any size and wrap round the 64 x 64 torus.
 *
 * Builds as C99/C11 and as C++ with -Wall -Wextra -pedantic, without warnings.
 */
#ifndef COLONYX_PLUGIN_H
#define COLONYX_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define CX_EXTERN_C extern "C"
#define CX_BEGIN_DECLS extern "C" {
#define CX_END_DECLS }
#else
#define CX_EXTERN_C
#define CX_BEGIN_DECLS
#define CX_END_DECLS
#endif

/* Put CX_EXPORT in front of the definitions of ExecAI and AIInfo. */
#define CX_EXPORT CX_EXTERN_C __attribute__((visibility("default")))

#if defined(__cplusplus)
#define CX_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define CX_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#else
#define CX_STATIC_ASSERT_JOIN2(a, b) a##b
#define CX_STATIC_ASSERT_JOIN(a, b) CX_STATIC_ASSERT_JOIN2(a, b)
#define CX_STATIC_ASSERT(cond, msg) \
    typedef char CX_STATIC_ASSERT_JOIN(cx_static_assert_, __LINE__)[(cond) ? 1 : -1]
#endif

CX_BEGIN_DECLS

/* Arena size in cells on each axis; coordinates wrap modulo this. */
#define CX_ARENA_SIZE 64
/* Number of teams (plug-in slots). */
#define CX_MAX_TEAMS 12
/* Largest amount of food or weed on a cell. */
#define CX_MAX_AMOUNT 180

/* A cell or an offset: x grows to the right, y downwards on the screen. */
typedef struct TPoint {
    int32_t x;
    int32_t y;
} TPoint;

/* The ant's private memory block, all zero for ants placed at generation;
 * an ant hatched from an egg starts with the block given to LayEgg. */
typedef struct TAntMemory {
    uint8_t bytes[128];
} TAntMemory;

/* A length-prefixed string: length byte n (0..255), then n characters. */
typedef struct TShortString {
    uint8_t length;
    char chars[255];
} TShortString;

/* Filled by AIInfo once per load. Only Name is read, as the team's name;
 * the other fields are carried along. Fill every field: the record's
 * previous contents are unspecified. */
typedef struct TAIInfo {
    TShortString Name;
    TShortString Text2;
    uint32_t Number1;
    uint32_t Number2;
    TShortString Text3;
} TAIInfo;

/* Headings (GetHeading, SetHeading). */
#define CX_NORTH 0 /* facing -y, up */
#define CX_EAST 1  /* facing +x, right */
#define CX_SOUTH 2 /* facing +y, down */
#define CX_WEST 3  /* facing -x, left */

/* Opaque context of a table entry: hand it back, never look inside. */
typedef void *TAntContext;

/* One typedef per entry, in table order. */
/*  0 Forward: one cell ahead; tramples a fresh ant, fights an enemy (strength
 *    attack x energy), is blocked by a team-mate. Body action. */
typedef void (*TAntForward)(TAntContext ctx);
/*  1 Eat: amount >= 0 takes up to that much food from the own cell into
 *    energy; amount < 0 gives energy back as food (clamped at 180, the rest is
 *    lost). Body action, used only on a food cell. */
typedef void (*TAntEat)(TAntContext ctx, int32_t amount);
/*  2 CutWeed: lowers the weed of the own cell by amount (down to 0); amount < 1
 *    is logged as planting and changes nothing. Body action, weed cells only. */
typedef void (*TAntCutWeed)(TAntContext ctx, int32_t amount);
/*  3 LayEgg: with at least 200 energy, lays an egg of 0.8 x min(200, energy,
 *    own energy) that hatches after 13 steps with a copy of *memory; the ant
 *    pays `energy` as asked. A null memory gives the egg a zero block. Body
 *    action. */
typedef void (*TAntLayEgg)(TAntContext ctx, int32_t energy, const TAntMemory *memory);
/*  4 FoodAt: food amount 0..180 at the offset, -1 if the cell holds weed. */
typedef int32_t (*TAntFoodAt)(TAntContext ctx, int32_t x, int32_t y);
/*  5 WeedAt: weed amount 0..180 at the offset, -1 if the cell holds food. */
typedef int32_t (*TAntWeedAt)(TAntContext ctx, int32_t x, int32_t y);
/*  6 AntAt: -1 no ant, 0 an ant of the own team (or of team 0), else its team. */
typedef int32_t (*TAntAntAt)(TAntContext ctx, int32_t x, int32_t y);
/*  7 FoodAtYX: FoodAt with the offset ahead first. */
typedef int32_t (*TAntFoodAtYX)(TAntContext ctx, int32_t y, int32_t x);
/*  8 WeedAtYX: WeedAt with the offset ahead first. */
typedef int32_t (*TAntWeedAtYX)(TAntContext ctx, int32_t y, int32_t x);
/*  9 AntAtYX: AntAt with the offset ahead first. */
typedef int32_t (*TAntAntAtYX)(TAntContext ctx, int32_t y, int32_t x);
/* 10..13 FaceNorth, FaceEast, FaceSouth, FaceWest: set the heading 0..3. */
typedef void (*TAntFaceNorth)(TAntContext ctx);
typedef void (*TAntFaceEast)(TAntContext ctx);
typedef void (*TAntFaceSouth)(TAntContext ctx);
typedef void (*TAntFaceWest)(TAntContext ctx);
/* 14 SetHeading: stores any byte; a heading above 3 acts as heading % 4. */
typedef void (*TAntSetHeading)(TAntContext ctx, uint8_t heading);
/* 15 TurnLeft: heading := (heading + 3) % 4. */
typedef void (*TAntTurnLeft)(TAntContext ctx);
/* 16 TurnRight: heading := (heading + 1) % 4. */
typedef void (*TAntTurnRight)(TAntContext ctx);
/* 17 FaceHome: faces the nest, without wrapping (the long way across an edge). */
typedef void (*TAntFaceHome)(TAntContext ctx);
/* 18 GetHeading: the stored heading byte. */
typedef uint8_t (*TAntGetHeading)(TAntContext ctx);
/* 19 HeadingTo: heading 0..3 from the own cell towards the offset *point turned
 *    by the heading (not wrapped). A null point answers the current heading
 *    reduced to 0..3. */
typedef uint8_t (*TAntHeadingTo)(TAntContext ctx, const TPoint *point);
/* 20 AttackUp: attack level + 1. One attack change (20, 21, 23, 24) per turn. */
typedef void (*TAntAttackUp)(TAntContext ctx);
/* 21 AttackDown: attack level - 1, never below 1; uses the turn's change even
 *    at level 1. */
typedef void (*TAntAttackDown)(TAntContext ctx);
/* 22 GetAttack: the attack level, 1 or more. Upkeep is 3 x attack + 7. */
typedef int32_t (*TAntGetAttack)(TAntContext ctx);
/* 23 AttackUpAlt: the very same operation as AttackUp. */
typedef void (*TAntAttackUpAlt)(TAntContext ctx);
/* 24 AttackDownAlt: the very same operation as AttackDown. */
typedef void (*TAntAttackDownAlt)(TAntContext ctx);
/* 25 SetScent: writes a mark byte on the own cell; 64 ('@') or below clears. */
typedef void (*TAntSetScent)(TAntContext ctx, char mark);
/* 26 ScentAt: the scent byte at the offset as stored; above 64 is a mark. */
typedef char (*TAntScentAt)(TAntContext ctx, int32_t x, int32_t y);
/* 27 NearestScent: torus (Manhattan) distance 0..64 to the nearest mark, -1 if none. */
typedef int32_t (*TAntNearestScent)(TAntContext ctx);
/* 28 GetHome: writes the team's nest cell (absolute) to *home; null: no-op. */
typedef void (*TAntGetHome)(TAntContext ctx, TPoint *home);
/* 29 Log: appends "DLL: " + text to the event log; text points at a length
 *    byte n followed by n characters. Null: no-op. */
typedef void (*TAntLog)(TAntContext ctx, const uint8_t *text);
/* 30 GetEnergy: the ant's energy. */
typedef int32_t (*TAntGetEnergy)(TAntContext ctx);
/* 31 DistanceTo: torus distance 0..64 from the own cell to the absolute cell
 *    *cell (any coordinates, wrapped). A null cell answers -1. */
typedef int32_t (*TAntDistanceTo)(TAntContext ctx, const TPoint *cell);

#define CX_ENTRY(type) \
    struct {           \
        type code;     \
        TAntContext context; \
    }

/* The callback table: 32 entries of 16 bytes, entry i at offset 16 x i. */
typedef struct TAntCallbacks {
    CX_ENTRY(TAntForward) Forward;
    CX_ENTRY(TAntEat) Eat;
    CX_ENTRY(TAntCutWeed) CutWeed;
    CX_ENTRY(TAntLayEgg) LayEgg;
    CX_ENTRY(TAntFoodAt) FoodAt;
    CX_ENTRY(TAntWeedAt) WeedAt;
    CX_ENTRY(TAntAntAt) AntAt;
    CX_ENTRY(TAntFoodAtYX) FoodAtYX;
    CX_ENTRY(TAntWeedAtYX) WeedAtYX;
    CX_ENTRY(TAntAntAtYX) AntAtYX;
    CX_ENTRY(TAntFaceNorth) FaceNorth;
    CX_ENTRY(TAntFaceEast) FaceEast;
    CX_ENTRY(TAntFaceSouth) FaceSouth;
    CX_ENTRY(TAntFaceWest) FaceWest;
    CX_ENTRY(TAntSetHeading) SetHeading;
    CX_ENTRY(TAntTurnLeft) TurnLeft;
    CX_ENTRY(TAntTurnRight) TurnRight;
    CX_ENTRY(TAntFaceHome) FaceHome;
    CX_ENTRY(TAntGetHeading) GetHeading;
    CX_ENTRY(TAntHeadingTo) HeadingTo;
    CX_ENTRY(TAntAttackUp) AttackUp;
    CX_ENTRY(TAntAttackDown) AttackDown;
    CX_ENTRY(TAntGetAttack) GetAttack;
    CX_ENTRY(TAntAttackUpAlt) AttackUpAlt;
    CX_ENTRY(TAntAttackDownAlt) AttackDownAlt;
    CX_ENTRY(TAntSetScent) SetScent;
    CX_ENTRY(TAntScentAt) ScentAt;
    CX_ENTRY(TAntNearestScent) NearestScent;
    CX_ENTRY(TAntGetHome) GetHome;
    CX_ENTRY(TAntLog) Log;
    CX_ENTRY(TAntGetEnergy) GetEnergy;
    CX_ENTRY(TAntDistanceTo) DistanceTo;
} TAntCallbacks;

#undef CX_ENTRY

/* The two exports, as the program calls them. */
typedef void (*TExecAI)(TAntCallbacks callbacks, TAntMemory *memory);
typedef void (*TAIInfoFn)(TAIInfo *info);

CX_STATIC_ASSERT(sizeof(TPoint) == 8, "TPoint is two int32");
CX_STATIC_ASSERT(sizeof(TAntMemory) == 128, "TAntMemory is 128 bytes");
CX_STATIC_ASSERT(sizeof(TShortString) == 256, "a short string is 256 bytes");
CX_STATIC_ASSERT(sizeof(TAIInfo) == 776, "TAIInfo is 776 bytes");
CX_STATIC_ASSERT(offsetof(TAIInfo, Text2) == 256, "TAIInfo.Text2 at 256");
CX_STATIC_ASSERT(offsetof(TAIInfo, Number1) == 512, "TAIInfo.Number1 at 512");
CX_STATIC_ASSERT(offsetof(TAIInfo, Number2) == 516, "TAIInfo.Number2 at 516");
CX_STATIC_ASSERT(offsetof(TAIInfo, Text3) == 520, "TAIInfo.Text3 at 520");
CX_STATIC_ASSERT(sizeof(TAntCallbacks) == 512, "TAntCallbacks is 32 entries of 16 bytes");
CX_STATIC_ASSERT(offsetof(TAntCallbacks, Forward) == 0, "entry 0 at 0");
CX_STATIC_ASSERT(offsetof(TAntCallbacks, LayEgg) == 48, "entry 3 at 48");
CX_STATIC_ASSERT(offsetof(TAntCallbacks, Log) == 464, "entry 29 at 464");
CX_STATIC_ASSERT(offsetof(TAntCallbacks, DistanceTo) == 496, "entry 31 at 496");

/* Declarations of the exports; define them with CX_EXPORT. */
void ExecAI(TAntCallbacks callbacks, TAntMemory *memory);
void AIInfo(TAIInfo *info);

/* ---- Convenience: call an entry through a pointer to the table, e.g.
 * cxFoodAt(&callbacks, 0, 1). ---- */
static inline void cxForward(const TAntCallbacks *cb) { cb->Forward.code(cb->Forward.context); }
static inline void cxEat(const TAntCallbacks *cb, int32_t amount) { cb->Eat.code(cb->Eat.context, amount); }
static inline void cxCutWeed(const TAntCallbacks *cb, int32_t amount) { cb->CutWeed.code(cb->CutWeed.context, amount); }
static inline void cxLayEgg(const TAntCallbacks *cb, int32_t energy, const TAntMemory *memory) { cb->LayEgg.code(cb->LayEgg.context, energy, memory); }
static inline int32_t cxFoodAt(const TAntCallbacks *cb, int32_t x, int32_t y) { return cb->FoodAt.code(cb->FoodAt.context, x, y); }
static inline int32_t cxWeedAt(const TAntCallbacks *cb, int32_t x, int32_t y) { return cb->WeedAt.code(cb->WeedAt.context, x, y); }
static inline int32_t cxAntAt(const TAntCallbacks *cb, int32_t x, int32_t y) { return cb->AntAt.code(cb->AntAt.context, x, y); }
static inline int32_t cxFoodAtYX(const TAntCallbacks *cb, int32_t y, int32_t x) { return cb->FoodAtYX.code(cb->FoodAtYX.context, y, x); }
static inline int32_t cxWeedAtYX(const TAntCallbacks *cb, int32_t y, int32_t x) { return cb->WeedAtYX.code(cb->WeedAtYX.context, y, x); }
static inline int32_t cxAntAtYX(const TAntCallbacks *cb, int32_t y, int32_t x) { return cb->AntAtYX.code(cb->AntAtYX.context, y, x); }
static inline void cxFaceNorth(const TAntCallbacks *cb) { cb->FaceNorth.code(cb->FaceNorth.context); }
static inline void cxFaceEast(const TAntCallbacks *cb) { cb->FaceEast.code(cb->FaceEast.context); }
static inline void cxFaceSouth(const TAntCallbacks *cb) { cb->FaceSouth.code(cb->FaceSouth.context); }
static inline void cxFaceWest(const TAntCallbacks *cb) { cb->FaceWest.code(cb->FaceWest.context); }
static inline void cxSetHeading(const TAntCallbacks *cb, uint8_t heading) { cb->SetHeading.code(cb->SetHeading.context, heading); }
static inline void cxTurnLeft(const TAntCallbacks *cb) { cb->TurnLeft.code(cb->TurnLeft.context); }
static inline void cxTurnRight(const TAntCallbacks *cb) { cb->TurnRight.code(cb->TurnRight.context); }
static inline void cxFaceHome(const TAntCallbacks *cb) { cb->FaceHome.code(cb->FaceHome.context); }
static inline uint8_t cxGetHeading(const TAntCallbacks *cb) { return cb->GetHeading.code(cb->GetHeading.context); }
static inline uint8_t cxHeadingTo(const TAntCallbacks *cb, const TPoint *point) { return cb->HeadingTo.code(cb->HeadingTo.context, point); }
static inline void cxAttackUp(const TAntCallbacks *cb) { cb->AttackUp.code(cb->AttackUp.context); }
static inline void cxAttackDown(const TAntCallbacks *cb) { cb->AttackDown.code(cb->AttackDown.context); }
static inline int32_t cxGetAttack(const TAntCallbacks *cb) { return cb->GetAttack.code(cb->GetAttack.context); }
static inline void cxAttackUpAlt(const TAntCallbacks *cb) { cb->AttackUpAlt.code(cb->AttackUpAlt.context); }
static inline void cxAttackDownAlt(const TAntCallbacks *cb) { cb->AttackDownAlt.code(cb->AttackDownAlt.context); }
static inline void cxSetScent(const TAntCallbacks *cb, char mark) { cb->SetScent.code(cb->SetScent.context, mark); }
static inline char cxScentAt(const TAntCallbacks *cb, int32_t x, int32_t y) { return cb->ScentAt.code(cb->ScentAt.context, x, y); }
static inline int32_t cxNearestScent(const TAntCallbacks *cb) { return cb->NearestScent.code(cb->NearestScent.context); }
static inline void cxGetHome(const TAntCallbacks *cb, TPoint *home) { cb->GetHome.code(cb->GetHome.context, home); }
static inline void cxLog(const TAntCallbacks *cb, const uint8_t *text) { cb->Log.code(cb->Log.context, text); }
static inline int32_t cxGetEnergy(const TAntCallbacks *cb) { return cb->GetEnergy.code(cb->GetEnergy.context); }
static inline int32_t cxDistanceTo(const TAntCallbacks *cb, const TPoint *cell) { return cb->DistanceTo.code(cb->DistanceTo.context, cell); }

/* Copies a C string (cut to 255 characters) into a length-prefixed string. */
static inline void cxSetShortString(TShortString *dst, const char *src)
{
    uint8_t n = 0;
    while (src && src[n] != '\0' && n < 255) {
        dst->chars[n] = src[n];
        n++;
    }
    dst->length = n;
}

/* Logs a C string (cut to 255 characters) as "DLL: " + text. */
static inline void cxLogText(const TAntCallbacks *cb, const char *text)
{
    TShortString s;
    cxSetShortString(&s, text);
    cxLog(cb, &s.length);
}

CX_END_DECLS

#endif /* COLONYX_PLUGIN_H */
