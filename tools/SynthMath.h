#pragma once

#include <cmath>

namespace qvtools {

constexpr float pi = 3.14159265358979f;
constexpr float twoPi = 2.0f * pi;

// Exponential fall to 1/e after tau seconds.
inline float decay(float t, float tau) {
    return std::exp(-t / tau);
}

// Linear rise over `attack` seconds, then exponential fall.
inline float attackDecay(float t, float attack, float tau) {
    if (t < attack) {
        return t / attack;
    }
    return decay(t - attack, tau);
}

inline float noteToHz(int midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

// Rounds off peaks instead of clipping them, for punchier drums and booms.
inline float saturate(float x) {
    return std::tanh(x);
}

} // namespace qvtools
