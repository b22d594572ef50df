/*
 * forager.c - a peaceful sample AI: it grazes, farms, goes home and breeds.
 *
 * What each ant does in one turn, first match wins:
 *   1. step off a cell whose egg is about to hatch (an ant on it would spoil it);
 *   2. with an enemy near, go on guard: raise the attack level, hit back when
 *      strong enough, otherwise run (with none near, lower the level again);
 *   3. lay an egg when it has energy to spare, near the nest if it is close by;
 *   4. eat the food under it, leaving a little so that the cell stays food;
 *   5. walk home to breed when it is rich, or towards the best food in sight;
 *   6. cut weed that is surrounded by food, so that the cell turns into food;
 *   7. otherwise wander on, keeping its direction most of the time.
 *
 * The colony grazes within a distance of its nest that grows with its age.
 *
 * Farming: cells with (x + 2y) % 5 == 0 are never eaten. Every 3 x 3 block
 * holds one, and grazed ground regrows towards the richest food of its block,
 * so these untouched cells keep the pasture around them productive.
 *
 * Egg marks: the scent on an egg's cell says when the egg hatches, on a clock
 * that the whole colony shares (the first ant starts it, every parent hands
 * it down through the child's memory). Team-mates keep off such a cell when
 * the egg is due.
 *
 * Build: gcc -std=c99 -shared -fPIC -O2 -I<repo>/plugin -o forager.so forager.c
 */
#include <string.h>

#include "colonyx_plugin.h"

enum {
    MEMORY_VERSION = 1,
    SCAN_RADIUS = 5,        /* cells searched for food, Manhattan */
    STEP_COST = 12,         /* how much a cell further away must pay for itself */
    KEEP = 2,               /* food left on a grazed cell */
    MIN_BITE = 8,           /* smaller bites are not worth a turn */
    EGG_ENERGY = 200,       /* the most that counts for the child */
    LAY_NEAR_HOME = 600,    /* lay when this rich and near the nest */
    LAY_ANYWHERE = 900,     /* lay wherever it stands when this rich */
    GO_HOME = 600,          /* walk home to breed when this rich ... */
    HOME_RANGE = 24,        /* ... and the nest is at most this far */
    NEST_RADIUS = 8,        /* "near the nest" */
    EGG_DUE_STEPS = 12,     /* an egg laid in step s hatches at the end of s + 12 */
    EGG_CLOCK_MOD = 128,    /* egg marks: 'A' + due step % 128, 65..192 */
    CUT_MIN_ENERGY = 300,
    ALERT_RADIUS = 3,       /* enemies this close put the ant on guard */
    GUARD_LEVEL = 6,        /* attack level of an ant on guard */
    STRIKE_LEVEL = 5,       /* hits back from this level ... */
    STRIKE_ENERGY = 450,    /* ... and this much energy */
    RANGE_START = 14,       /* grazes at most this far from the nest, */
    RANGE_GROWTH = 80,      /* one cell further every this many steps, */
    RANGE_MAX = 32          /* up to this */
};

/* The ant's 128-byte block, as this plug-in uses it. */
typedef struct ForagerMemory {
    uint8_t version;    /* 0 in the block of an ant placed at generation */
    uint8_t direction;  /* wandering direction 0..3 */
    uint8_t hasFood;    /* a food cell chosen on an earlier turn ... */
    uint8_t unused;
    uint32_t rng;       /* xorshift32 state, never 0 */
    int32_t clock;      /* the colony's step count */
    uint8_t foodX;      /* ... and where it is */
    uint8_t foodY;
} ForagerMemory;

CX_STATIC_ASSERT(sizeof(ForagerMemory) <= sizeof(TAntMemory), "memory fits the block");

/* Everything one turn works with. */
typedef struct Turn {
    const TAntCallbacks *cb;
    ForagerMemory mem;
    TPoint pos;
    TPoint home;
    int32_t energy;
    int32_t attack;
    int32_t homeX;      /* offset of the nest, the short way round */
    int32_t homeY;
} Turn;

static const int32_t DX[4] = {0, 1, 0, -1}; /* north, east, south, west */
static const int32_t DY[4] = {-1, 0, 1, 0};

static uint32_t nextRandom(ForagerMemory *mem)
{
    uint32_t x = mem->rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    mem->rng = x;
    return x;
}

static int32_t wrap(int32_t v) { return ((v % CX_ARENA_SIZE) + CX_ARENA_SIZE) % CX_ARENA_SIZE; }

/* Shortest signed difference b - a round the ring, -32..31. */
static int32_t ringDelta(int32_t a, int32_t b)
{
    int32_t d = wrap(b - a);
    return d >= CX_ARENA_SIZE / 2 ? d - CX_ARENA_SIZE : d;
}

static int32_t absValue(int32_t v) { return v < 0 ? -v : v; }

static int32_t distanceTo(const Turn *t, int32_t x, int32_t y)
{
    TPoint p;
    p.x = x;
    p.y = y;
    return cxDistanceTo(t->cb, &p);
}

/* The table has no query for the ant's own cell, but five distances pin it
 * down: the distances to two opposite points of a ring add up to 32. */
static int32_t solveAxis(int32_t d0, int32_t d16, int32_t other)
{
    const int32_t near0 = d0 - other; /* min(v, 64 - v) */
    const int32_t near16 = d16 - other;
    if (near0 == 0 || near0 == 32) return near0;
    return absValue(near0 - 16) == near16 ? near0 : CX_ARENA_SIZE - near0;
}

static TPoint locate(const Turn *t)
{
    const int32_t d00 = distanceTo(t, 0, 0);
    const int32_t dx32 = distanceTo(t, 32, 0);
    const int32_t dx16 = distanceTo(t, 16, 0);
    const int32_t dy32 = distanceTo(t, 0, 32);
    const int32_t dy16 = distanceTo(t, 0, 16);
    const int32_t yPart = (d00 + dx32 - 32) / 2; /* the y axis' share of d00 */
    const int32_t xPart = (d00 + dy32 - 32) / 2;
    TPoint c;
    c.x = solveAxis(d00, dx16, yPart);
    c.y = solveAxis(d00, dy16, xPart);
    return c;
}

/* Queries by absolute offset (east, south): the turn faces north first, and
 * facing north "right" is +x and "ahead" is -y. */
static int32_t foodAt(const Turn *t, int32_t dx, int32_t dy) { return cxFoodAt(t->cb, dx, -dy); }
static int32_t weedAt(const Turn *t, int32_t dx, int32_t dy) { return cxWeedAt(t->cb, dx, -dy); }
static int32_t antAt(const Turn *t, int32_t dx, int32_t dy) { return cxAntAt(t->cb, dx, -dy); }
static uint8_t scentAt(const Turn *t, int32_t dx, int32_t dy) { return (uint8_t)cxScentAt(t->cb, dx, -dy); }

static int isReserve(const Turn *t, int32_t dx, int32_t dy)
{
    return (wrap(t->pos.x + dx) + 2 * wrap(t->pos.y + dy)) % 5 == 0;
}

static int32_t clockMod(int32_t clock) { return ((clock % EGG_CLOCK_MOD) + EGG_CLOCK_MOD) % EGG_CLOCK_MOD; }

static uint8_t eggMark(int32_t dueClock) { return (uint8_t)('A' + clockMod(dueClock)); }

/* Steps until the egg marked on a cell hatches, or -1 if the mark is no
 * egg mark of a pending egg. */
static int32_t eggDueIn(const Turn *t, int32_t dx, int32_t dy)
{
    const uint8_t s = scentAt(t, dx, dy);
    int32_t left;
    if (s < 'A' || s >= 'A' + EGG_CLOCK_MOD) return -1;
    left = clockMod((s - 'A') - t->mem.clock);
    return left <= EGG_DUE_STEPS ? left : -1;
}

/* A cell the ant may walk into: nobody there, no egg about to hatch. */
static int isOpen(const Turn *t, int32_t dx, int32_t dy)
{
    const int32_t due = eggDueIn(t, dx, dy);
    if (antAt(t, dx, dy) != -1) return 0;
    return due < 0 || due > 2;
}

/* Tries to walk one cell in direction `dir`; 1 if the body action went. */
static int tryStep(Turn *t, int dir)
{
    if (!isOpen(t, DX[dir], DY[dir])) return 0;
    cxSetHeading(t->cb, (uint8_t)dir);
    cxForward(t->cb);
    t->mem.direction = (uint8_t)dir;
    return 1;
}

/* One step towards the offset (dx, dy): the longer axis first, then the
 * other, then sideways. */
static int stepTowards(Turn *t, int32_t dx, int32_t dy)
{
    const int horizontal = dx > 0 ? 1 : 3;
    const int vertical = dy > 0 ? 2 : 0;
    int first = absValue(dx) >= absValue(dy) ? horizontal : vertical;
    int second = first == horizontal ? vertical : horizontal;
    if (dx == 0) second = (nextRandom(&t->mem) & 1u) ? 1 : 3;
    if (dy == 0) second = (nextRandom(&t->mem) & 1u) ? 0 : 2;
    if (dx == 0 && dy == 0) return 0;
    if (tryStep(t, first)) return 1;
    if (tryStep(t, second)) return 1;
    return tryStep(t, (second + 2) % 4);
}

/* How far the cell at offset (dx, dy) lies from the nest. */
static int32_t fromHome(const Turn *t, int32_t dx, int32_t dy)
{
    return absValue(ringDelta(dx, t->homeX)) + absValue(ringDelta(dy, t->homeY));
}

/* The colony's pasture grows with its age. */
static int32_t range(const Turn *t)
{
    const int32_t r = RANGE_START + t->mem.clock / RANGE_GROWTH;
    return r < RANGE_MAX ? r : RANGE_MAX;
}

static int wander(Turn *t)
{
    int i;
    uint32_t r;
    if (fromHome(t, 0, 0) > range(t) && stepTowards(t, t->homeX, t->homeY)) return 1;
    r = nextRandom(&t->mem);
    if (r % 8 == 0) t->mem.direction = (uint8_t)((t->mem.direction + ((r >> 3) & 1u ? 1 : 3)) % 4);
    for (i = 0; i < 4; ++i) {
        const int dir = (t->mem.direction + (i == 1 ? 1 : i == 2 ? 3 : i == 3 ? 2 : 0)) % 4;
        if (tryStep(t, dir)) return 1;
    }
    return 0;
}

/* What a bite of this cell would give; 0 if it is not worth it. */
static int32_t biteAt(const Turn *t, int32_t dx, int32_t dy)
{
    const int32_t food = foodAt(t, dx, dy);
    if (food - KEEP < MIN_BITE || isReserve(t, dx, dy)) return 0;
    return food - KEEP;
}

/* Walks towards the most rewarding food within SCAN_RADIUS. The cell
 * chosen is kept until the ant gets there or it is no longer worth it, which
 * spares a search on most turns. */
static int goForFood(Turn *t)
{
    int32_t bestScore = 0, bestX = 0, bestY = 0;
    int32_t dx, dy;
    if (t->mem.hasFood) {
        dx = ringDelta(t->pos.x, t->mem.foodX);
        dy = ringDelta(t->pos.y, t->mem.foodY);
        if ((dx != 0 || dy != 0) && biteAt(t, dx, dy) > 0 && antAt(t, dx, dy) == -1 && stepTowards(t, dx, dy))
            return 1;
        t->mem.hasFood = 0;
    }
    for (dy = -SCAN_RADIUS; dy <= SCAN_RADIUS; ++dy) {
        const int32_t span = SCAN_RADIUS - absValue(dy);
        for (dx = -span; dx <= span; ++dx) {
            int32_t score;
            if ((dx == 0 && dy == 0) || fromHome(t, dx, dy) > range(t)) continue;
            score = biteAt(t, dx, dy) - STEP_COST * (absValue(dx) + absValue(dy));
            /* a little noise spreads ants that see the same cell */
            score = score * 4 + (int32_t)(nextRandom(&t->mem) % 4);
            if (score > bestScore && antAt(t, dx, dy) == -1) {
                bestScore = score;
                bestX = dx;
                bestY = dy;
            }
        }
    }
    if (bestScore <= 0) return 0;
    t->mem.hasFood = 1;
    t->mem.foodX = (uint8_t)wrap(t->pos.x + bestX);
    t->mem.foodY = (uint8_t)wrap(t->pos.y + bestY);
    return stepTowards(t, bestX, bestY);
}

/* Weed cut to nothing turns into food when the food around it outweighs
 * the weed around it. */
static int farmWeed(Turn *t)
{
    int32_t balance = 0, dx, dy;
    const int32_t weed = weedAt(t, 0, 0);
    if (weed <= 0 || t->energy < CUT_MIN_ENERGY) return 0;
    for (dx = -1; dx <= 1; ++dx) {
        for (dy = -1; dy <= 1; ++dy) {
            const int32_t food = foodAt(t, dx, dy);
            if (dx == 0 && dy == 0) continue;
            balance += food >= 0 ? food : -weedAt(t, dx, dy);
        }
    }
    if (balance <= 0) return 0;
    cxCutWeed(t->cb, weed);
    return 1;
}

/* The nearest ant of another team within ALERT_RADIUS; 0 if none. Ants of
 * team 0 answer 0 like team-mates, so a forager of another team cannot
 * see them. */
static int findEnemy(const Turn *t, int32_t *ex, int32_t *ey)
{
    int32_t r, dy;
    for (r = 1; r <= ALERT_RADIUS; ++r) {
        for (dy = -r; dy <= r; ++dy) {
            const int32_t dx = r - absValue(dy);
            if (antAt(t, dx, dy) > 0) {
                *ex = dx;
                *ey = dy;
                return 1;
            }
            if (dx != 0 && antAt(t, -dx, dy) > 0) {
                *ex = -dx;
                *ey = dy;
                return 1;
            }
        }
    }
    return 0;
}

/* On guard: the attack level goes up, the ant hits back when strong enough
 * and otherwise runs. 1 if the body action went. */
static int defend(Turn *t)
{
    int32_t ex, ey;
    if (!findEnemy(t, &ex, &ey)) {
        if (t->attack > 1) cxAttackDown(t->cb);
        return 0;
    }
    if (t->attack < GUARD_LEVEL) cxAttackUp(t->cb);
    if (absValue(ex) + absValue(ey) == 1 && t->attack >= STRIKE_LEVEL && t->energy >= STRIKE_ENERGY) {
        const int dir = ex == 1 ? 1 : ex == -1 ? 3 : ey == 1 ? 2 : 0;
        cxSetHeading(t->cb, (uint8_t)dir);
        cxForward(t->cb);
        t->mem.direction = (uint8_t)dir;
        return 1;
    }
    return stepTowards(t, -ex, -ey);
}

static void layEgg(Turn *t)
{
    ForagerMemory child = t->mem;
    TAntMemory block;
    child.rng = nextRandom(&t->mem) | 1u;
    /* the child's first turn is 13 steps on, and it counts that turn itself */
    child.clock = t->mem.clock + EGG_DUE_STEPS;
    child.direction = (uint8_t)(nextRandom(&t->mem) % 4);
    memset(&block, 0, sizeof block);
    memcpy(block.bytes, &child, sizeof child);
    cxLayEgg(t->cb, EGG_ENERGY, &block);
    cxSetScent(t->cb, (char)eggMark(t->mem.clock + EGG_DUE_STEPS));
}

static void firstTurn(Turn *t)
{
    memset(&t->mem, 0, sizeof t->mem);
    t->mem.version = MEMORY_VERSION;
    t->mem.rng = (uint32_t)(t->home.x * 7919 + t->home.y * 104729) | 1u;
    t->mem.direction = (uint8_t)(nextRandom(&t->mem) % 4);
}

static void play(Turn *t)
{
    const int32_t homeDistance = fromHome(t, 0, 0);
    int32_t food;
    const int32_t dueHere = eggDueIn(t, 0, 0);

    if (dueHere == 0 || dueHere == 1) {
        int dir;
        for (dir = 0; dir < 4; ++dir)
            if (tryStep(t, (int)((t->mem.direction + dir) % 4))) return;
    }
    if (defend(t)) return;

    if (dueHere < 0 && (t->energy >= LAY_ANYWHERE ||
                        (t->energy >= LAY_NEAR_HOME && homeDistance <= NEST_RADIUS))) {
        layEgg(t);
        return;
    }
    food = biteAt(t, 0, 0);
    if (food > 0) {
        cxEat(t->cb, food);
        return;
    }
    if (t->energy >= GO_HOME && homeDistance > NEST_RADIUS && homeDistance <= HOME_RANGE &&
        stepTowards(t, t->homeX, t->homeY))
        return;
    if (goForFood(t)) return;
    if (farmWeed(t)) return;
    wander(t);
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory)
{
    Turn t;
    t.cb = &callbacks;
    memcpy(&t.mem, memory->bytes, sizeof t.mem);
    cxGetHome(t.cb, &t.home);
    if (t.mem.version != MEMORY_VERSION) firstTurn(&t);
    t.mem.clock += 1;
    /* queries by absolute offset need north; the turn ends facing its way */
    cxFaceNorth(t.cb);
    t.pos = locate(&t);
    t.homeX = ringDelta(t.pos.x, t.home.x);
    t.homeY = ringDelta(t.pos.y, t.home.y);
    t.energy = cxGetEnergy(t.cb);
    t.attack = cxGetAttack(t.cb);

    /* a hatched ant stands on its egg's mark: the egg is done */
    if (eggDueIn(&t, 0, 0) < 0 && scentAt(&t, 0, 0) >= 'A' && scentAt(&t, 0, 0) < 'A' + EGG_CLOCK_MOD)
        cxSetScent(t.cb, '@');
    play(&t);
    cxSetHeading(t.cb, t.mem.direction);
    memcpy(memory->bytes, &t.mem, sizeof t.mem);
}

CX_EXPORT void AIInfo(TAIInfo *info)
{
    cxSetShortString(&info->Name, "Forager");
    cxSetShortString(&info->Text2, "Grazes, farms the pasture and breeds near its nest");
    info->Number1 = 1;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "Colonyx sample AI");
}
