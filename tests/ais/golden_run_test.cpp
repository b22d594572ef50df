// A golden run: fixed seed, the two sample AIs, a fixed number of steps, and
// a hash of the whole arena compared with a recorded value. A deliberate
// change of the rules (or of the sample AIs) updates the value in the same
// commit, with the reason; any other change of it is a determinism fault.
#include <gtest/gtest.h>

#include <cstring>

#include "sample_arena.h"

namespace colonyx {
namespace {

class ArenaHash {
public:
    template <typename T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ULL;  // FNV-1a
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

uint64_t HashArena(const World& w) {
    ArenaHash h;
    h.add(w.StepCount);
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            const TGroundTile* g = w.GroundMap[x][y];
            h.add(static_cast<uint8_t>(g->Kind()));
            h.add(g->FValue);
            h.add(w.Scent.At(x, y));
            const TAnt* a = w.AntMap[x][y];
            h.add(a != nullptr);
            if (a == nullptr) continue;
            h.add(a->FTeam);
            h.add(a->FEnergy);
            h.add(a->FTurns);
            h.add(a->FAttack);
            h.add(a->FHeading);
            h.add(a->FLastStep);
            h.add(a->FMemory);
        }
    }
    for (int i = 0; i < w.EggList.Count(); ++i) {
        const TEgg* e = w.EggList[i];
        h.add(e->FTeam);
        h.add(e->FEnergy);
        h.add(e->FValue);
        h.add(e->FPos);
        h.add(e->FMemory);
    }
    return h.value();
}

TEST(GoldenRun, SeedSevenForagerAgainstRaider) {
    testing_ais::Arena arena(7, {testing_ais::kForager, testing_ais::kRaider});
    arena.runTo(300);
    EXPECT_EQ(HashArena(arena.world), 7373710732135298851ULL);
}

}  // namespace
}  // namespace colonyx
