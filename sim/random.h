#pragma once

// The world's random source: PCG32 (XSH RR, 64-bit state), with unbiased
// bounded draws by multiply-and-reject. The same seed gives the same sequence
// on every machine and standard library.

#include <cstdint>

namespace colonyx {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed) { reseed(seed); }

    void reseed(uint64_t seed) {
        seed_ = seed;
        state_ = 0;
        next32();
        state_ += seed;
        next32();
    }
    uint64_t seed() const { return seed_; }

    uint32_t next32() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
    }

    // Uniform over 0..n-1; n must be at least 1.
    int32_t Random(int32_t n) {
        const uint32_t bound = static_cast<uint32_t>(n);
        uint64_t m = uint64_t{next32()} * bound;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < bound) {
            const uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = uint64_t{next32()} * bound;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<int32_t>(m >> 32);
    }

    // A seed taken from the clock, for runs that were not given one.
    static uint64_t clockSeed();

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
    uint64_t seed_ = 0;
};

}  // namespace colonyx
