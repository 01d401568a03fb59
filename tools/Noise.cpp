/*
 * Steps a 32-bit state by xorshift and scales it to [-1, 1].
 */
#include "Noise.h"

namespace qvtools {

// Zero would stay zero through the shifts.
Noise::Noise(std::uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}

float Noise::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

} // namespace qvtools
