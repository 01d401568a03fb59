/*
 * Builds the title loop in one buffer: tables of characters and note numbers are walked bar by
 * bar, and hits and notes are added at sample offsets counted from the start of the loop. render
 * adds drums, then bass, passes the sum through saturate and sets the peak last. Voices may
 * overlap because they only add, and tails past the end land on the opening bar. The drum voices
 * draw from one shared noise member, so the order of their calls decides the exact samples.
 */
#include "MarchingBeat.h"

#include "Filter.h"
#include "SynthMath.h"

#include <cmath>

namespace qvtools {

namespace {

constexpr float rate = static_cast<float>(MarchingBeat::sampleRate);
constexpr std::size_t loopSteps = MarchingBeat::bars * MarchingBeat::stepsPerBar;

float timeOf(std::size_t index) {
    return static_cast<float>(index) / rate;
}

std::size_t samplesFor(float seconds) {
    return static_cast<std::size_t>(seconds * rate);
}

// Snare cadences, one character per sixteenth: X accent, x normal hit, g ghost note,
// r a two-stroke ruff, . rest.
const char* const snareBars[MarchingBeat::bars] = {
    "g..gX..gg.g.X.gg", "g..gX..gg.g.X.rr", "g..gX..gg.g.X.gg", "g.g.X.g.gg..X.rr",
    "g..gX..gg.g.X.gg", "g..gX..gg.g.X.rr", "g..gX..gg.g.X.gg", "g.g.X.g.gg..X.rr",
    "g..gX..gg.g.X.gg", "g..gX..gg.g.X.rr", "x.x.X.x.x.x.X.x.", "X.x.X.x.rrrrXXXX",
};

// Bass drum on the first and third beats; 'k' is a pickup hit.
const char* const kickBars[MarchingBeat::bars] = {
    "K.......K.......", "K.......K.....k.", "K.......K.......", "K.......K.....k.",
    "K.......K.......", "K.......K.....k.", "K.......K.......", "K.......K.....k.",
    "K.......K.......", "K.......K.....k.", "K...K...K...K...", "K...K...K.k.K.k.",
};

// Bass line in eighth notes (MIDI note numbers, 0 holds the previous note), in D minor.
const int bassBars[MarchingBeat::bars][8] = {
    {38, 0, 38, 38, 33, 0, 38, 0},  {41, 0, 40, 0, 38, 0, 36, 33}, {38, 0, 38, 38, 33, 0, 38, 0},
    {41, 0, 40, 0, 38, 0, 36, 33},  {34, 0, 34, 34, 29, 0, 34, 0}, {33, 0, 33, 33, 28, 0, 33, 37},
    {38, 0, 38, 38, 33, 0, 38, 0},  {41, 0, 40, 0, 38, 0, 36, 33}, {34, 0, 34, 34, 29, 0, 34, 0},
    {33, 0, 33, 33, 28, 0, 33, 37}, {38, 0, 38, 0, 36, 0, 34, 0},  {33, 0, 33, 0, 33, 35, 36, 37},
};

} // namespace

// The seed is set here and not again in render, so a second render on the same object goes on with
// later noise and gives different samples.
MarchingBeat::MarchingBeat() : noise(0x7a4cu) {}

Signal MarchingBeat::render() {
    // 192 steps of 2625 samples make 504000, and Signal rounds seconds times rate back to that
    // count. A buffer of another length would put wrapped tails off the beat.
    Signal mix(sampleRate, static_cast<float>(loopSteps * samplesPerStep) / rate);
    addDrums(mix);
    addBass(mix);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] = saturate(mix[i]);
    }
    mix.normalize(0.85f);
    return mix;
}

void MarchingBeat::addDrums(Signal& mix) {
    for (int bar = 0; bar < bars; ++bar) {
        for (int step = 0; step < stepsPerBar; ++step) {
            // Bar 1, step 4 starts at (16 + 4) * 2625 = 52500. Both tables are read at all 16
            // steps, so a bar's string must not be shorter.
            const std::size_t start = (static_cast<std::size_t>(bar) * stepsPerBar + step) * samplesPerStep;
            switch (snareBars[bar][step]) {
            case 'X':
                snare(mix, start, 1.0f);
                break;
            case 'x':
                snare(mix, start, 0.6f);
                break;
            case 'g':
                snare(mix, start, 0.25f);
                break;
            case 'r':
                snare(mix, start, 0.45f);
                snare(mix, start + samplesPerStep / 2, 0.55f);
                break;
            default:
                break;
            }
            if (kickBars[bar][step] == 'K') {
                kick(mix, start, 1.0f);
            } else if (kickBars[bar][step] == 'k') {
                kick(mix, start, 0.6f);
            }
        }
    }
    crash(mix, 0, 0.5f);
    crash(mix, 8 * stepsPerBar * samplesPerStep, 0.35f);
}

void MarchingBeat::addBass(Signal& mix) {
    constexpr std::size_t eighth = 2 * samplesPerStep;
    for (int bar = 0; bar < bars; ++bar) {
        for (int slot = 0; slot < 8; ++slot) {
            const int note = bassBars[bar][slot];
            if (note == 0) {
                continue;
            }
            // A note lasts until the next one starts, looking across bar lines and the loop end.
            std::size_t length = eighth;
            // In bar 0 the 38 in slot 0 is followed by a 0 and then another 38, so it lasts two
            // eighths, 10500 samples. Slot 7 of the last bar looks at index 96, which wraps to bar
            // 0. The search covers seven slots, so a note holds for at most eight eighths.
            for (int ahead = 1; ahead < 8; ++ahead) {
                const int index = bar * 8 + slot + ahead;
                const int nextBar = (index / 8) % bars;
                if (bassBars[nextBar][index % 8] != 0) {
                    break;
                }
                length += eighth;
            }
            const std::size_t start = (static_cast<std::size_t>(bar) * 8 + slot) * eighth;
            bassNote(mix, start, length, note);
        }
    }
}

void MarchingBeat::kick(Signal& mix, std::size_t start, float level) {
    float phase = 0.0f;
    const std::size_t length = samplesFor(0.4f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = timeOf(i);
        phase += twoPi * (45.0f + 100.0f * decay(t, 0.03f)) / rate;
        const float body = std::sin(phase) * decay(t, 0.18f);
        const float click = noise.next() * decay(t, 0.002f);
        mix.addWrapped(start + i, level * (0.9f * body + 0.3f * click));
    }
}

void MarchingBeat::snare(Signal& mix, std::size_t start, float level) {
    // A new filter for each hit starts from zero state, so no ringing carries over from the hit
    // before, while noise runs on and makes the hits differ.
    Filter wires(rate, 1800.0f, 0.7f);
    const std::size_t length = samplesFor(0.3f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = timeOf(i);
        const float drumhead = 0.5f * std::sin(twoPi * 185.0f * t) * decay(t, 0.05f) +
                               0.3f * std::sin(twoPi * 330.0f * t) * decay(t, 0.03f);
        const float rattle = wires.process(noise.next()).high * decay(t, 0.09f);
        // The hit on the loop's last step starts at 501375 and runs 6615 samples, so its final
        // 3990 land on the start of the loop.
        mix.addWrapped(start + i, level * 0.55f * (drumhead + rattle));
    }
}

void MarchingBeat::crash(Signal& mix, std::size_t start, float level) {
    Filter shimmer(rate, 5000.0f, 0.7f);
    const std::size_t length = samplesFor(1.8f);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = timeOf(i);
        mix.addWrapped(start + i,
                       level * 0.35f * shimmer.process(noise.next()).high * attackDecay(t, 0.002f, 0.6f));
    }
}

void MarchingBeat::bassNote(Signal& mix, std::size_t start, std::size_t length, int midiNote) {
    const float hz = noteToHz(midiNote);
    // The 900 Hz is replaced before the first sample is processed; what lasts is the resonance.
    Filter tone(rate, 900.0f, 1.2f);
    const std::size_t release = samplesFor(0.03f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < length; ++i) {
        const float t = timeOf(i);
        phase = std::fmod(phase + hz / rate, 1.0f);
        const float saw = 2.0f * phase - 1.0f;
        const float sub = std::sin(twoPi * phase);
        // The filter opens on each note's attack, which gives the line its pluck.
        tone.setCutoff(250.0f + 1200.0f * decay(t, 0.06f));
        const float body = tone.process(saw).low;
        float envelope = attackDecay(t, 0.005f, 0.4f) * 0.6f + 0.4f;
        // Over the last 661 samples the factor falls to 1/661, so the note does not break off.
        // Adding release to i avoids length - release, which would wrap round if the unsigned
        // length were the smaller.
        if (i + release > length) {
            envelope *= static_cast<float>(length - i) / static_cast<float>(release);
        }
        mix.addWrapped(start + i, 0.45f * envelope * (body + 0.6f * sub));
    }
}

} // namespace qvtools
