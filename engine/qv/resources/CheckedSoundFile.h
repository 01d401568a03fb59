#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/InputStream.hpp>

namespace qv {

/// A sound file opened by the audio library's decoders (WAV, FLAC, Ogg Vorbis) only once what it
/// claims can be believed. The library takes a file's word for its sample count, sample rate and
/// channels, and reserves memory by them before it reads a sample: a FLAC header claiming 2^36
/// samples ends the program, a WAV file claiming four billion samples a second does the same as
/// music. So the WAV chunks are checked against the file as its reader will walk them (WavLayout),
/// the claims of every format against limits, and samples are read as they are decoded, memory
/// growing with what the file really holds rather than with what it says.
///
/// Every refusal has a reason meant to follow the file's name in a log line. The limits hold
/// whoever owns the file: the game reads its data from a folder that may be another user's.
class CheckedSoundFile {
public:
    /// As many as the library can play.
    static constexpr unsigned maxChannels = 8;
    static constexpr unsigned maxSampleRate = 384000;

    /// Opens the decoder on the stream (rewound first) when the file's layout and claims hold,
    /// with at most maxSamples samples (all channels counted). false with getFailure's reason
    /// when refused; the reason is empty when no decoder knows the file at all.
    bool open(sf::InputStream& stream, std::uint64_t maxSamples);
    /// Every sample of an open file, decoded in blocks into samples (replaced); false with
    /// getFailure's reason when the file holds fewer than it claims.
    bool readAll(std::vector<std::int16_t>& samples);

    std::uint64_t getSampleCount() const { return m_decoder.getSampleCount(); }
    unsigned getChannelCount() const { return m_decoder.getChannelCount(); }
    unsigned getSampleRate() const { return m_decoder.getSampleRate(); }
    const std::string& getFailure() const { return m_failure; }

private:
    bool refuse(const std::string& reason);
    bool claimsHold(std::uint64_t maxSamples);

    sf::InputSoundFile m_decoder;
    std::string m_failure;
};

} // namespace qv
