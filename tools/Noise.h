#pragma once

#include <cstdint>

namespace qvtools {

// White noise from a xorshift generator: the same seed always gives the same sounds, so the
// generated files are identical on every build.
class Noise {
public:
    explicit Noise(std::uint32_t seed);

    // Next sample, uniform in [-1, 1].
    float next();

private:
    std::uint32_t state;
};

} // namespace qvtools
