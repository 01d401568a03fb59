#pragma once

namespace qvtools {

// State-variable filter (trapezoidal form): stable even while the cutoff sweeps every sample,
// which the explosion and rotor sounds rely on.
class Filter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    Filter(float sampleRate, float cutoffHz, float resonance);

    void setCutoff(float cutoffHz);
    Output process(float in);

private:
    float sampleRate;
    float damping;
    float g = 0.0f;
    float ic1 = 0.0f;
    float ic2 = 0.0f;
};

} // namespace qvtools
