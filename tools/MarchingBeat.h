#pragma once

#include "Noise.h"
#include "Signal.h"

#include <cstddef>

namespace qvtools {

// The title music: a marching snare and bass drum over a minor-key bass line, twelve bars at
// 126 beats per minute. Every hit is mixed in circularly, so notes ringing past the last bar
// sound at the start and the file loops without a seam.
class MarchingBeat {
public:
    static constexpr int sampleRate = 22050;
    static constexpr int bars = 12;
    static constexpr int stepsPerBar = 16;
    // 126 beats per minute makes a sixteenth note exactly 2625 samples long.
    static constexpr std::size_t samplesPerStep = 2625;

    MarchingBeat();

    Signal render();

private:
    void addDrums(Signal& mix);
    void addBass(Signal& mix);

    void kick(Signal& mix, std::size_t start, float level);
    void snare(Signal& mix, std::size_t start, float level);
    void crash(Signal& mix, std::size_t start, float level);
    void bassNote(Signal& mix, std::size_t start, std::size_t length, int midiNote);

    Noise noise;
};

} // namespace qvtools
