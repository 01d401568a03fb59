/*
 * Synthesises the game's effects sample by sample, each in a static method that fills a new Signal
 * and returns it. The methods keep no state between calls: filters and fixed-seed noise are made
 * afresh, so an effect comes out the same whatever was rendered before it. Where noise is used,
 * one value per sample feeds more than one layer, and the layers have their own decay times. The
 * one-shot sounds end with fadeOut and then normalize, while the rotor loop blends its seam
 * instead, since a fade would leave a dip at each repeat.
 */
#include "SoundEffects.h"

#include "Filter.h"
#include "Noise.h"
#include "SynthMath.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace qvtools {

namespace {

constexpr float rate = static_cast<float>(SoundEffects::sampleRate);

float timeOf(std::size_t index) {
    return static_cast<float>(index) / rate;
}

} // namespace

void SoundEffects::fadeOut(Signal& signal, float seconds) {
    const std::size_t length = static_cast<std::size_t>(seconds * rate);
    const std::size_t total = signal.size();
    // The factor is 0 at the last sample and grows going back, so the sound ends on exactly zero.
    // The test against total keeps the index from running below zero when the signal is shorter
    // than the fade.
    for (std::size_t i = 0; i < length && i < total; ++i) {
        signal[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
    }
}

Signal SoundEffects::gunShot() {
    Signal signal(sampleRate, 0.16f);
    Noise noise(0x6a11u);
    Filter body(rate, 1800.0f, 0.9f);
    Filter crackFilter(rate, 3000.0f, 0.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = timeOf(i);
        const float n = noise.next();
        const float crack = crackFilter.process(n).high * decay(t, 0.004f);
        const float rattle = body.process(n).band * decay(t, 0.03f);
        // The pitch changes at each sample, so phase sums its small steps; multiplying the current
        // pitch by t would give another sweep.
        phase += twoPi * (55.0f + 160.0f * decay(t, 0.02f)) / rate;
        const float thump = std::sin(phase) * decay(t, 0.035f);
        signal[i] = saturate(1.5f * (0.7f * crack + 1.2f * rattle + 0.8f * thump));
    }
    fadeOut(signal, 0.02f);
    // This follows the fade, which may have lowered the loudest sample.
    signal.normalize(0.7f);
    return signal;
}

Signal SoundEffects::gunImpact() {
    Signal signal(sampleRate, 0.22f);
    Noise noise(0x1a9c7u);
    Filter clickFilter(rate, 4000.0f, 0.7f);
    Filter dustFilter(rate, 1200.0f, 0.7f);
    float pingPhase = 0.0f;
    float overtonePhase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = timeOf(i);
        const float n = noise.next();
        const float click = clickFilter.process(n).high * decay(t, 0.002f);
        const float dust = dustFilter.process(n).low * decay(t, 0.03f);
        // The ping slides down a little, as a ricochet does.
        const float pingHz = 2600.0f - 2500.0f * t;
        pingPhase += twoPi * pingHz / rate;
        // 1.37 is not a whole multiple, so the overtone is out of harmony with the ping: 3562 Hz
        // over 2600 at the start.
        overtonePhase += twoPi * pingHz * 1.37f / rate;
        const float ping =
            (std::sin(pingPhase) + 0.6f * std::sin(overtonePhase)) * attackDecay(t, 0.001f, 0.05f);
        signal[i] = 0.8f * click + 1.4f * dust + 0.35f * ping;
    }
    fadeOut(signal, 0.03f);
    signal.normalize(0.6f);
    return signal;
}

Signal SoundEffects::cannonShot() {
    Signal signal(sampleRate, 1.0f);
    Noise noise(0xb00au);
    Filter boomFilter(rate, 4000.0f, 0.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = timeOf(i);
        const float n = noise.next();
        // The cutoff closes quickly: a bright blast that turns into a low rumble.
        boomFilter.setCutoff(150.0f + 4000.0f * decay(t, 0.08f));
        const float boom = boomFilter.process(n).low * decay(t, 0.35f);
        phase += twoPi * (35.0f + 90.0f * decay(t, 0.06f)) / rate;
        const float sub = std::sin(phase) * decay(t, 0.3f);
        const float crack = n * decay(t, 0.006f);
        signal[i] = saturate(2.0f * (1.6f * boom + 1.0f * sub + 0.4f * crack));
    }
    fadeOut(signal, 0.08f);
    signal.normalize(0.9f);
    return signal;
}

Signal SoundEffects::chopperProps() {
    // Two seconds hold a whole number of periods of every tone and blade rhythm below, so only
    // the noise needs blending at the seam.
    constexpr float seconds = 2.0f;
    // Two seconds hold 22 blade passes, 110 tail rotor passes and 2200 turbine periods. A blade
    // rate of 11.25 would give 22.5 and break the rhythm at the seam.
    constexpr float bladeHz = 11.0f;
    constexpr float tailRotorHz = 55.0f;
    constexpr float turbineHz = 1100.0f;
    constexpr float seamSeconds = 0.1f;

    Signal signal(sampleRate, seconds);
    const std::size_t loopLength = signal.size();
    const std::size_t seamLength = static_cast<std::size_t>(seamSeconds * rate);
    std::vector<float> continuation(seamLength, 0.0f);

    Noise noise(0xc0ffeeu);
    Filter whopFilter(rate, 600.0f, 0.8f);
    Filter tailFilter(rate, 2500.0f, 0.8f);
    // The loop runs 4410 samples past the 88200 that are kept, with the same filters and noise, so
    // continuation holds what would have followed the last one.
    for (std::size_t i = 0; i < loopLength + seamLength; ++i) {
        const float t = timeOf(i);
        const float n = noise.next();
        // This is a fraction of one blade pass, not seconds, so the 0.12 below stands for 0.12 /
        // 11, about 0.011 seconds.
        const float bladePhase = std::fmod(t * bladeHz, 1.0f);
        // Soft blade attacks: a sudden step at each pass would click.
        const float whop = whopFilter.process(n).low * (0.15f + attackDecay(bladePhase, 0.03f, 0.12f));
        const float thump = std::sin(twoPi * 55.0f * t) * attackDecay(bladePhase, 0.03f, 0.08f);
        const float tailPhase = std::fmod(t * tailRotorHz, 1.0f);
        const float tail = tailFilter.process(n).band * attackDecay(tailPhase, 0.05f, 0.3f);
        const float turbine = std::sin(twoPi * turbineHz * t);
        const float sample = 2.5f * whop + 0.4f * thump + 0.25f * tail + 0.03f * turbine;
        if (i < loopLength) {
            signal[i] = sample;
        } else {
            continuation[i - loopLength] = sample;
        }
    }
    signal.blendLoopSeam(continuation, seamLength);
    signal.normalize(0.7f);
    return signal;
}

Signal SoundEffects::powerUpGet() {
    Signal signal(sampleRate, 0.6f);
    const int notes[] = {72, 76, 79, 84};
    constexpr float noteGap = 0.06f;
    for (int k = 0; k < 4; ++k) {
        const float start = noteGap * static_cast<float>(k);
        const float hz = noteToHz(notes[k]);
        const float ring = (k == 3) ? 0.25f : 0.12f;
        // A note sounds from its start to the end of the buffer and adds to those before it; the
        // second begins 0.06 seconds in, while the first still rings.
        for (std::size_t i = static_cast<std::size_t>(start * rate); i < signal.size(); ++i) {
            const float t = timeOf(i) - start;
            const float bell = std::sin(twoPi * hz * t) + 0.35f * std::sin(twoPi * 2.0f * hz * t) +
                               0.15f * std::sin(twoPi * 3.01f * hz * t);
            signal[i] += bell * attackDecay(t, 0.003f, ring);
        }
    }
    // A faint upward glide under the notes gives the lift.
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = timeOf(i);
        // The glide climbs from 800 Hz to 800 + 6400 * 0.25 = 2400 Hz at 0.25 seconds, then holds.
        phase += twoPi * (800.0f + 6400.0f * std::fmin(t, 0.25f)) / rate;
        signal[i] += 0.2f * std::sin(phase) * attackDecay(t, 0.01f, 0.1f);
    }
    fadeOut(signal, 0.05f);
    signal.normalize(0.6f);
    return signal;
}

} // namespace qvtools
