#pragma once

// The arena of the live match after LiveMatchSteps steps, made once and shared
// by the benchmarks that only read it.

#include "world.h"

namespace colonyx::bench {

World& SharedLiveArena();

}  // namespace colonyx::bench
