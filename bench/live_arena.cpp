/*
 * Builds the live match on first call; later calls return that same world.
 */
#include "live_arena.h"

#include "bench_support.h"

namespace colonyx::bench {

World& SharedLiveArena() {
    static const std::unique_ptr<World> arena = LiveMatch(LiveMatchSteps);
    return *arena;
}

}  // namespace colonyx::bench
