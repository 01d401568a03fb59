/*
 * Runs a two-integrator filter one sample at a time, taking low, band and high outputs from the
 * same step.
 */
#include "Filter.h"

#include "SynthMath.h"

#include <algorithm>
#include <cmath>

namespace qvtools {

Filter::Filter(float sampleRate, float cutoffHz, float resonance)
    : sampleRate(sampleRate), damping(1.0f / std::max(resonance, 0.05f)) {
    setCutoff(cutoffHz);
}

// Only g changes; ic1 and ic2 carry over, so a sweep in mid-sound goes on from the current state.
void Filter::setCutoff(float cutoffHz) {
    // Keep clear of Nyquist, where tan() blows up.
    const float limited = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
    g = std::tan(pi * limited / sampleRate);
}

Filter::Output Filter::process(float in) {
    const float a1 = 1.0f / (1.0f + g * (g + damping));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    // v1 and v2 both need the old ic1, so it is overwritten only now.
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    return {v2, v1, in - damping * v1 - v2};
}

} // namespace qvtools
