// raider.cpp - a warlike sample AI: it hunts the ants of other teams.
//
// What each ant does in one turn:
//   - looks for enemies within a few cells; with one near it raises its
//     attack level by one per turn (up to the level that its energy makes
//     worth it), with none near it lowers the level again, since every level
//     costs 3 energy a turn;
//   - a hungry raider eats first; otherwise it strikes an enemy next to it
//     once its level is up, or closes in on the nearest one;
//   - with nothing in sight it breeds when rich, eats, follows scent marks
//     that are not its colony's (they lead to other teams' ants and eggs),
//     heads for the place where it last saw enemies, grazes or roams. Its
//     grazing ground grows with the colony's age.
//
// Telling team-mates from team 0: AntAt answers 0 both for a team-mate and
// for an ant of team 0. So each raider keeps its team's mark on the cell it
// stands on and puts back what the mark covered when it leaves; eggs get a
// mark that says when they hatch. An ant answering 0 on a cell without one of
// these marks is of team 0. (A raider of team 0 itself has no such doubt.)
//
// Scent bytes used: 0xF0 + team on a raider's cell, 0xC1 + (hatch step % 32)
// on a raider egg's cell; every other mark is foreign.
//
// Build: g++ -std=c++20 -shared -fPIC -O2 -I<repo>/plugin -o raider.so raider.cpp

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "colonyx_plugin.h"

namespace {

constexpr int32_t kEnemyRadius = 5;     // cells searched for enemies, Manhattan
constexpr int32_t kScentRadius = 4;     // cells searched for foreign marks
constexpr int32_t kFoodRadius = 4;      // cells searched for food
constexpr int32_t kStepCost = 12;       // what a cell further away must pay for itself
constexpr int32_t kKeep = 2;            // food left on a grazed cell
constexpr int32_t kMinBite = 8;         // smaller bites are not worth a turn
constexpr int32_t kHungry = 350;        // eats before fighting below this
constexpr int32_t kFull = 1400;         // stops grazing above this
constexpr int32_t kLayEnergy = 750;     // breeds above this, with nobody in sight
constexpr int32_t kEggEnergy = 200;     // the most that counts for the child
constexpr int32_t kStrengthGoal = 2400; // attack x energy wanted before striking
constexpr int32_t kMaxAttack = 8;
constexpr int32_t kFleeEnergy = 150;    // too weak to fight: keeps away
constexpr int32_t kRaidEnergy = 500;    // goes raiding with this much
constexpr int32_t kRangeStart = 14;     // grazes at most this far from the nest,
constexpr int32_t kRangeGrowth = 80;    // one cell further every this many steps,
constexpr int32_t kRangeMax = 32;       // up to this
constexpr int32_t kEggDue = 12;         // an egg laid in step s hatches at the end of s + 12
constexpr uint8_t kNoMark = '@';
constexpr uint8_t kEggMarks = 0xC1;     // 32 egg marks, by hatch step
constexpr uint8_t kTeamMarks = 0xF0;    // one mark per team
constexpr uint8_t kMemoryVersion = 1;

// The nests of the twelve teams, fixed in the program; GetHome tells which is ours.
constexpr std::array<TPoint, CX_MAX_TEAMS> kNests{{
    {18, 13}, {37, 51}, {55, 5}, {36, 35}, {12, 28}, {45, 58},
    {23, 36}, {45, 24}, {6, 56}, {49, 39}, {19, 50}, {32, 14},
}};

constexpr std::array<int32_t, 4> kDx{0, 1, 0, -1};  // north, east, south, west
constexpr std::array<int32_t, 4> kDy{-1, 0, 1, 0};

// The ant's 128-byte block, as this plug-in uses it.
struct RaiderMemory {
    uint8_t version;     // 0 in the block of an ant placed at generation
    uint8_t direction;   // last move, 0..3
    uint8_t under;       // the scent byte that our team mark covers
    uint8_t eggMark;     // the mark of the egg we laid on this cell, or 0
    uint32_t rng;        // xorshift32 state, never 0
    int32_t clock;       // the step count, handed down to children
    uint8_t hasTarget;   // a place where enemies were seen
    uint8_t targetX;
    uint8_t targetY;
    uint8_t hasFood;     // a food cell chosen on an earlier turn
    uint8_t foodX;
    uint8_t foodY;
};
static_assert(sizeof(RaiderMemory) <= sizeof(TAntMemory));

constexpr int32_t wrap(int32_t v) { return ((v % CX_ARENA_SIZE) + CX_ARENA_SIZE) % CX_ARENA_SIZE; }

// Shortest signed difference b - a round the ring, -32..31.
constexpr int32_t ringDelta(int32_t a, int32_t b) {
    const int32_t d = wrap(b - a);
    return d >= CX_ARENA_SIZE / 2 ? d - CX_ARENA_SIZE : d;
}

struct Offset {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t length() const { return std::abs(dx) + std::abs(dy); }
    Offset operator-() const { return {-dx, -dy}; }
};

class RaiderTurn {
public:
    RaiderTurn(const TAntCallbacks& cb, TAntMemory& block) : cb_(cb), block_(block) {
        std::memcpy(&mem_, block_.bytes, sizeof mem_);
        cxGetHome(&cb_, &home_);
        team_ = teamOf(home_);
        teamMark_ = static_cast<uint8_t>(kTeamMarks + team_);
        if (mem_.version != kMemoryVersion) firstTurn();
        mem_.clock += 1;
        // Queries by absolute offset need north; the turn ends facing its way.
        cxFaceNorth(&cb_);
        pos_ = locate();
        toHome_ = {ringDelta(pos_.x, home_.x), ringDelta(pos_.y, home_.y)};
        energy_ = cxGetEnergy(&cb_);
        attack_ = cxGetAttack(&cb_);
    }

    ~RaiderTurn() {
        cxSetHeading(&cb_, mem_.direction);
        std::memcpy(block_.bytes, &mem_, sizeof mem_);
    }

    RaiderTurn(const RaiderTurn&) = delete;
    RaiderTurn& operator=(const RaiderTurn&) = delete;

    void play() {
        claimCell();
        act();
        // An ant that will starve at the end of this turn puts the cell back.
        if (cxGetEnergy(&cb_) - (3 * cxGetAttack(&cb_) + 7) < 1 && cxAntAt(&cb_, 0, 0) != -1) releaseCell();
    }

private:
    void act() {
        const std::optional<Offset> enemy = nearestEnemy();
        adjustAttack(enemy.has_value());
        if (enemy) rememberTarget(*enemy);

        if (energy_ < kHungry && eat()) return;
        if (enemy) {
            if (energy_ < kFleeEnergy) {
                if (stepTowards(-*enemy)) return;
            } else if (enemy->length() == 1) {
                if (readyToStrike()) {
                    move(directionOf(*enemy));
                    return;
                }
            } else if (stepTowards(*enemy)) {
                return;
            }
            eat();  // or waits for its level to rise
            return;
        }
        // Off the egg, or it spoils when it hatches.
        if (mem_.eggMark != 0 && (goForFood() || wander())) return;
        if (energy_ >= kLayEnergy && mem_.eggMark == 0) {
            layEgg();
            return;
        }
        if (energy_ < kFull && eat()) return;
        if (const auto mark = nearestForeignMark(); mark && stepTowards(*mark)) return;
        if (mem_.hasTarget && energy_ >= kRaidEnergy && chaseTarget()) return;
        if (energy_ < kFull && goForFood()) return;
        wander();
    }

    static int32_t teamOf(TPoint home) {
        for (size_t i = 0; i < kNests.size(); ++i)
            if (kNests[i].x == home.x && kNests[i].y == home.y) return static_cast<int32_t>(i);
        return 0;
    }

    uint32_t random() {
        uint32_t x = mem_.rng;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        mem_.rng = x;
        return x;
    }

    void firstTurn() {
        mem_ = RaiderMemory{};
        mem_.version = kMemoryVersion;
        mem_.rng = static_cast<uint32_t>(home_.x * 7919 + home_.y * 104729 + 17) | 1u;
        mem_.direction = static_cast<uint8_t>(random() % 4);
        mem_.under = kNoMark;
    }

    int32_t distanceTo(int32_t x, int32_t y) const {
        const TPoint p{x, y};
        return cxDistanceTo(&cb_, &p);
    }

    // No callback tells the ant's own cell, but five distances pin it down:
    // the distances to two opposite points of a ring add up to 32.
    TPoint locate() const {
        const int32_t d00 = distanceTo(0, 0);
        const int32_t yShare = (d00 + distanceTo(32, 0) - 32) / 2;
        const int32_t xShare = (d00 + distanceTo(0, 32) - 32) / 2;
        const auto solve = [](int32_t near0, int32_t near16) {
            if (near0 == 0 || near0 == 32) return near0;
            return std::abs(near0 - 16) == near16 ? near0 : CX_ARENA_SIZE - near0;
        };
        return {solve(d00 - yShare, distanceTo(16, 0) - yShare), solve(d00 - xShare, distanceTo(0, 16) - xShare)};
    }

    // Facing north, "right" is +x and "ahead" is -y.
    int32_t foodAt(Offset o) const { return cxFoodAt(&cb_, o.dx, -o.dy); }
    int32_t antAt(Offset o) const { return cxAntAt(&cb_, o.dx, -o.dy); }
    uint8_t scentAt(Offset o) const { return static_cast<uint8_t>(cxScentAt(&cb_, o.dx, -o.dy)); }

    // ---- marks ----

    uint8_t eggMarkFor(int32_t hatchStep) const { return static_cast<uint8_t>(kEggMarks + (hatchStep & 31)); }

    // Steps until the egg marked by `s` hatches: 0..12 while it waits,
    // negative for the last few steps after it, nothing for other bytes.
    std::optional<int32_t> eggDueIn(uint8_t s) const {
        if (s < kEggMarks || s >= kEggMarks + 32) return std::nullopt;
        const int32_t left = ((s - kEggMarks) - mem_.clock) & 31;
        return left <= kEggDue ? left : left - 32;
    }

    // A mark that says "one of us stands or hatches here".
    bool isOurs(uint8_t s) const {
        const auto due = eggDueIn(s);
        return s == teamMark_ || (due && *due >= -3);
    }

    // Our team mark goes on our cell; what it covers is kept to put back.
    void claimCell() {
        const uint8_t here = scentAt({});
        if (here == teamMark_) return;
        if (!eggDueIn(here)) mem_.under = here;  // a hatchling inherited what its egg's mark covers
        cxSetScent(&cb_, static_cast<char>(teamMark_));
    }

    void releaseCell() { cxSetScent(&cb_, static_cast<char>(mem_.eggMark != 0 ? mem_.eggMark : mem_.under)); }

    // What to put back later on a cell just entered.
    uint8_t coveredBy(uint8_t here) const {
        const auto due = eggDueIn(here);
        if (here == teamMark_ || (due && *due < 0)) return kNoMark;  // left by an ant or egg that is gone
        return here;
    }

    // ---- enemies ----

    bool isEnemy(Offset o) const {
        const int32_t team = antAt(o);
        if (team > 0) return true;
        return team == 0 && team_ != 0 && o.length() > 0 && !isOurs(scentAt(o));
    }

    std::optional<Offset> nearestEnemy() const {
        for (int32_t r = 1; r <= kEnemyRadius; ++r) {
            for (int32_t dy = -r; dy <= r; ++dy) {
                const int32_t dx = r - std::abs(dy);
                if (isEnemy({dx, dy})) return Offset{dx, dy};
                if (dx != 0 && isEnemy({-dx, dy})) return Offset{-dx, dy};
            }
        }
        return std::nullopt;
    }

    std::optional<Offset> nearestForeignMark() const {
        for (int32_t r = 1; r <= kScentRadius; ++r) {
            for (int32_t dy = -r; dy <= r; ++dy) {
                const int32_t dx = r - std::abs(dy);
                for (const int32_t sx : {dx, -dx}) {
                    const uint8_t s = scentAt({sx, dy});
                    if (s > kNoMark && !eggDueIn(s) && s != teamMark_ && antAt({sx, dy}) == -1) return Offset{sx, dy};
                    if (dx == 0) break;
                }
            }
        }
        return std::nullopt;
    }

    int32_t wantedAttack() const {
        const int32_t e = energy_ > 0 ? energy_ : 1;
        const int32_t level = (kStrengthGoal + e - 1) / e;
        return level < 2 ? 2 : level > kMaxAttack ? kMaxAttack : level;
    }

    bool readyToStrike() const { return attack_ >= wantedAttack(); }

    void adjustAttack(bool enemyNear) {
        if (enemyNear && attack_ < wantedAttack()) {
            cxAttackUp(&cb_);
        } else if (!enemyNear && attack_ > 1) {
            cxAttackDown(&cb_);
        }
    }

    void rememberTarget(Offset enemy) {
        mem_.hasTarget = 1;
        mem_.targetX = static_cast<uint8_t>(wrap(pos_.x + enemy.dx));
        mem_.targetY = static_cast<uint8_t>(wrap(pos_.y + enemy.dy));
    }

    bool chaseTarget() {
        const Offset to{ringDelta(pos_.x, mem_.targetX), ringDelta(pos_.y, mem_.targetY)};
        if (to.length() <= 2) {
            mem_.hasTarget = 0;  // nobody here any more
            return false;
        }
        return stepTowards(to);
    }

    // ---- moving ----

    // Walks (or strikes) one cell in direction dir, taking the mark along.
    void move(int dir) {
        const TPoint from = pos_;
        releaseCell();
        cxSetHeading(&cb_, static_cast<uint8_t>(dir));
        cxForward(&cb_);
        mem_.direction = static_cast<uint8_t>(dir);
        if (cxAntAt(&cb_, 0, 0) == -1) return;  // lost a fight: off the arena
        if (distanceTo(from.x, from.y) != 0) {
            mem_.eggMark = 0;
            mem_.under = coveredBy(static_cast<uint8_t>(cxScentAt(&cb_, 0, 0)));
        }
        cxSetScent(&cb_, static_cast<char>(teamMark_));
    }

    // Nobody there, and no egg of ours about to hatch.
    bool isOpen(Offset o) const {
        if (antAt(o) != -1) return false;
        const auto due = eggDueIn(scentAt(o));
        return !due || *due < 0 || *due > 2;
    }

    bool tryStep(int dir) {
        const auto d = static_cast<size_t>(dir);
        if (!isOpen({kDx[d], kDy[d]})) return false;
        move(dir);
        return true;
    }

    static int directionOf(Offset o) {
        if (std::abs(o.dx) >= std::abs(o.dy)) return o.dx > 0 ? 1 : 3;
        return o.dy > 0 ? 2 : 0;
    }

    // One step towards an offset: the longer axis first, then the other, then sideways.
    bool stepTowards(Offset to) {
        if (to.length() == 0) return false;
        const int horizontal = to.dx > 0 ? 1 : 3;
        const int vertical = to.dy > 0 ? 2 : 0;
        const int first = std::abs(to.dx) >= std::abs(to.dy) ? horizontal : vertical;
        int second = first == horizontal ? vertical : horizontal;
        if (to.dx == 0) second = (random() & 1u) ? 1 : 3;
        if (to.dy == 0) second = (random() & 1u) ? 0 : 2;
        return tryStep(first) || tryStep(second) || tryStep((second + 2) % 4);
    }

    // The colony's ground grows with its age.
    int32_t range() const {
        const int32_t r = kRangeStart + mem_.clock / kRangeGrowth;
        return r < kRangeMax ? r : kRangeMax;
    }

    // How far the cell at an offset lies from the nest.
    int32_t fromHome(Offset o) const {
        return Offset{ringDelta(o.dx, toHome_.dx), ringDelta(o.dy, toHome_.dy)}.length();
    }

    bool wander() {
        if (fromHome({}) > range() && stepTowards(toHome_)) return true;
        const uint32_t r = random();
        if (r % 6 == 0) mem_.direction = static_cast<uint8_t>((mem_.direction + ((r >> 3) & 1u ? 1 : 3)) % 4);
        for (const int turn : {0, 1, 3, 2})
            if (tryStep((mem_.direction + turn) % 4)) return true;
        return false;
    }

    // ---- food and eggs ----

    // Farming as the forager does: cells with (x + 2y) % 5 == 0 are left alone.
    int32_t biteAt(Offset o) const {
        const int32_t food = foodAt(o);
        if (food - kKeep < kMinBite || (wrap(pos_.x + o.dx) + 2 * wrap(pos_.y + o.dy)) % 5 == 0) return 0;
        return food - kKeep;
    }

    bool eat() {
        const int32_t bite = biteAt({});
        if (bite <= 0) return false;
        cxEat(&cb_, bite);
        return true;
    }

    // Walks towards the most rewarding food nearby. The cell chosen is kept
    // until the ant gets there or it is no longer worth it.
    bool goForFood() {
        if (mem_.hasFood) {
            const Offset to{ringDelta(pos_.x, mem_.foodX), ringDelta(pos_.y, mem_.foodY)};
            if (to.length() > 0 && biteAt(to) > 0 && isOpen(to) && stepTowards(to)) return true;
            mem_.hasFood = 0;
        }
        int32_t best = 0;
        Offset target;
        for (int32_t dy = -kFoodRadius; dy <= kFoodRadius; ++dy) {
            const int32_t span = kFoodRadius - std::abs(dy);
            for (int32_t dx = -span; dx <= span; ++dx) {
                const Offset o{dx, dy};
                if (o.length() == 0 || fromHome(o) > range()) continue;
                // a little noise spreads ants that see the same cell
                const int32_t score = (biteAt(o) - kStepCost * o.length()) * 4 + static_cast<int32_t>(random() % 4);
                if (score > best && isOpen(o)) {
                    best = score;
                    target = o;
                }
            }
        }
        if (best <= 0) return false;
        mem_.hasFood = 1;
        mem_.foodX = static_cast<uint8_t>(wrap(pos_.x + target.dx));
        mem_.foodY = static_cast<uint8_t>(wrap(pos_.y + target.dy));
        return stepTowards(target);
    }

    void layEgg() {
        const int32_t hatchStep = mem_.clock + kEggDue;
        RaiderMemory child = mem_;
        child.rng = random() | 1u;
        child.direction = static_cast<uint8_t>(random() % 4);
        child.eggMark = 0;
        child.clock = hatchStep;  // its first turn comes one step after hatching
        TAntMemory childBlock{};
        std::memcpy(childBlock.bytes, &child, sizeof child);
        cxLayEgg(&cb_, kEggEnergy, &childBlock);
        mem_.eggMark = eggMarkFor(hatchStep);  // put on the cell when we leave it
    }

    const TAntCallbacks& cb_;
    TAntMemory& block_;
    RaiderMemory mem_{};
    TPoint home_{};
    TPoint pos_{};
    Offset toHome_;
    int32_t team_ = 0;
    uint8_t teamMark_ = 0;
    int32_t energy_ = 0;
    int32_t attack_ = 1;
};

}  // namespace

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory* memory) {
    RaiderTurn turn(callbacks, *memory);
    turn.play();
}

CX_EXPORT void AIInfo(TAIInfo* info) {
    cxSetShortString(&info->Name, "Raider");
    cxSetShortString(&info->Text2, "Hunts the ants of other teams, follows their scent, breeds");
    info->Number1 = 1;
    info->Number2 = 0;
    cxSetShortString(&info->Text3, "Colonyx sample AI");
}
