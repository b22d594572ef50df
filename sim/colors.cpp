#include "colors.h"

#include "wrapping_math.h"

namespace colonyx {

static int32_t scaleChannel(int64_t c, int32_t level) {
    const int64_t n = c * level;
    // n / 255 is never halfway between two integers (255 is odd), so where
    // the division in double is exact enough and the result fits in 32 bits,
    // the nearest integer is plain integer arithmetic.
    constexpr int64_t kExact = int64_t{1} << 38;
    if (n >= 0 && n < kExact) return static_cast<int32_t>((n + 127) / 255);
    if (n < 0 && n > -kExact) return static_cast<int32_t>(-((-n + 127) / 255));
    return roundHalfEven(static_cast<double>(n) / 255.0);
}

static TColor pack(int32_t r, int32_t g, int32_t b) {
    // red + 256 green + 65536 blue, in wrapping 32-bit arithmetic
    return static_cast<TColor>(wrapAdd(wrapAdd(r, wrapMul(256, g)), wrapMul(65536, b)));
}

TColor ShadeColor(RandomSource& random, int32_t r, int32_t g, int32_t b, int32_t level) {
    if (r == 0 && g == 0 && b == 0) {
        r = random.Random(255);
        g = random.Random(255);
        b = random.Random(255);
    }
    return pack(scaleChannel(r, level), scaleChannel(g, level), scaleChannel(b, level));
}

TColor ScaleColor(TColor color, int32_t level) {
    return pack(scaleChannel(RedOf(color), level), scaleChannel(GreenOf(color), level),
                scaleChannel(BlueOf(color), level));
}

}  // namespace colonyx
