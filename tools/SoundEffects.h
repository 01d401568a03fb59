#pragma once

#include "Signal.h"

namespace qvtools {

// The game's short sound effects, synthesised from noise, filters and swept tones.
class SoundEffects {
public:
    static constexpr int sampleRate = 44100;

    // A machine-gun round: sharp crack and a short, dull body.
    static Signal gunShot();
    // A bullet striking: click, a metallic ricochet ping and dust.
    static Signal gunImpact();
    // The tank cannon and every explosion: crack, falling boom and rumbling tail.
    static Signal cannonShot();
    // Helicopter rotor noise, played in a loop: its last sample flows into its first.
    static Signal chopperProps();
    // Picking something up: a quick rising chime.
    static Signal powerUpGet();

private:
    // Fades the last `seconds` to silence so a one-shot sound never ends on a click.
    static void fadeOut(Signal& signal, float seconds);
};

} // namespace qvtools
