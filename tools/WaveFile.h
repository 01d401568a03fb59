#pragma once

#include "Signal.h"

#include <string>

namespace qvtools {

// Writes a signal as a 16-bit PCM mono RIFF/WAVE file.
class WaveFile {
public:
    // Samples are clamped to [-1, 1] before conversion. Returns 0 on success, -1 when the file
    // cannot be written.
    static int write(const std::string& path, const Signal& signal);
};

} // namespace qvtools
