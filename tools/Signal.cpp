/*
 * Holds samples that sounds are added into, then scales or blends them in place.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace qvtools {

Signal::Signal(int sampleRate, float seconds)
    : sampleRate(sampleRate), samples(static_cast<std::size_t>(std::lround(sampleRate * seconds)), 0.0f) {}

void Signal::add(std::size_t index, float value) {
    if (index < samples.size()) {
        samples[index] += value;
    }
}

void Signal::addWrapped(std::size_t index, float value) {
    // An empty buffer would make the modulo divide by zero.
    if (!samples.empty()) {
        samples[index % samples.size()] += value;
    }
}

float Signal::peakLevel() const {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

void Signal::normalize(float peak) {
    const float current = peakLevel();
    // Silence has no peak to divide by.
    if (current <= 0.0f) {
        return;
    }
    const float gain = peak / current;
    for (float& sample : samples) {
        sample *= gain;
    }
}

void Signal::blendLoopSeam(const std::vector<float>& continuation, std::size_t length) {
    const std::size_t fade = std::min({length, continuation.size(), samples.size()});
    for (std::size_t i = 0; i < fade; ++i) {
        // With fade 4 the head keeps 0, 0.25, 0.5 and 0.75 of itself, so sample 0 is wholly
        // continuation[0], the one that follows the tail.
        const float in = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] = samples[i] * in + continuation[i] * (1.0f - in);
    }
}

} // namespace qvtools
