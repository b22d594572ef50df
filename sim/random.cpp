/*
 * Builds a seed for runs given none: wall-clock nanoseconds XOR the steady clock's tick count
 * shifted left 17 bits.
 */
#include "random.h"

#include <chrono>

namespace colonyx {

uint64_t RandomSource::clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto fine = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<uint64_t>(fine.count()) << 17);
}

}  // namespace colonyx
