#pragma once

#include <cstddef>
#include <vector>

namespace qvtools {

// A mono sample buffer with its rate. Sounds are mixed into it by adding; `addWrapped` folds
// anything past the end back onto the start, so a rendered loop has no seam.
class Signal {
public:
    Signal(int sampleRate, float seconds);

    int getSampleRate() const { return sampleRate; }
    std::size_t size() const { return samples.size(); }
    const std::vector<float>& getSamples() const { return samples; }

    float& operator[](std::size_t index) { return samples[index]; }
    float operator[](std::size_t index) const { return samples[index]; }

    // Adds `value` at `index` when it lies inside the buffer; ignores it otherwise.
    void add(std::size_t index, float value);
    // Adds `value` at `index` modulo the length.
    void addWrapped(std::size_t index, float value);

    // Scales so that the loudest sample has magnitude `peak`; a silent buffer stays silent.
    void normalize(float peak);
    float peakLevel() const;

    // Makes the last `length` samples flow into the first ones: the head is blended with
    // what would have followed the tail, given in `continuation` (at least `length` samples).
    void blendLoopSeam(const std::vector<float>& continuation, std::size_t length);

private:
    int sampleRate;
    std::vector<float> samples;
};

} // namespace qvtools
