#pragma once

#include <string>

#include <SFML/System/InputStream.hpp>

namespace qv {

/// The chunks of a RIFF WAVE file, walked exactly as the audio library's WAV reader walks them on
/// its way to the samples: from the twelfth byte, one chunk after the other, each skipped by the
/// length it states and never padded to an even one, until the "data" chunk. The reader trusts
/// what it finds there: it reserves memory for every sample the data chunk claims, and it divides
/// by the sample size of a format chunk it may not have seen yet. Whatever it would trust is
/// checked here against the file first, so a few bytes of file never cost gigabytes or a crash.
class WavLayout {
public:
    /// Chunks before the samples in real files are a handful (format, lists, cues); walking more
    /// only costs time.
    static constexpr int maxChunks = 1024;

    /// True when the stream is not a WAV file (its decoder is another one) or when the reader
    /// would find its samples inside the file after a format chunk; false with the reason (to
    /// follow the file's name in a log line) otherwise. The stream is rewound either way.
    static bool check(sf::InputStream& stream, std::string& reason);
};

} // namespace qv
