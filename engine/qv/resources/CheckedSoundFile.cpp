/*
 * Opens a sound in stages that can each refuse it: the chunk layout, then the decoder, then the
 * claimed channels, rate and sample count. The first stage to fail leaves its reason in m_failure
 * and ends the attempt. readAll follows a successful open and uses the claimed count only as the
 * point to stop at.
 */
#include <qv/resources/CheckedSoundFile.h>

#include <algorithm>

#include <qv/resources/WavLayout.h>

namespace qv {

namespace {

// Samples decoded at a time: what the file really holds is found out a block at a time.
constexpr std::uint64_t blockSamples = 1 << 16;

} // namespace

// Returns false so that a check can store its reason and fail in one statement.
bool CheckedSoundFile::refuse(const std::string& reason) {
    m_failure = reason;
    return false;
}

bool CheckedSoundFile::open(sf::InputStream& stream, std::uint64_t maxSamples) {
    m_failure.clear();
    std::string reason;
    if (!WavLayout::check(stream, reason)) {
        return refuse(reason);
    }
    if (!m_decoder.openFromStream(stream)) {
        return refuse("");
    }
    return claimsHold(maxSamples);
}

bool CheckedSoundFile::claimsHold(std::uint64_t maxSamples) {
    const unsigned channels = getChannelCount();
    const unsigned rate = getSampleRate();
    const std::uint64_t samples = getSampleCount();
    if (channels == 0 || channels > maxChannels) {
        return refuse("has " + std::to_string(channels) + " channels, not 1 to " +
                      std::to_string(maxChannels));
    }
    if (rate == 0 || rate > maxSampleRate) {
        return refuse("plays " + std::to_string(rate) + " samples a second, not 1 to " +
                      std::to_string(maxSampleRate));
    }
    if (samples == 0) {
        return refuse("claims no samples");
    }
    if (samples > maxSamples) {
        return refuse("claims " + std::to_string(samples) + " samples, more than the " +
                      std::to_string(maxSamples) + " it may have");
    }
    return true;
}

bool CheckedSoundFile::readAll(std::vector<std::int16_t>& samples) {
    samples.clear();
    const std::uint64_t claimed = getSampleCount();
    while (samples.size() < claimed) {
        const std::size_t had = samples.size();
        // The last block is cut to what is left: 150000 claimed samples are asked for as 65536,
        // 65536 and 18928.
        const std::uint64_t wanted = std::min<std::uint64_t>(blockSamples, claimed - had);
        samples.resize(had + wanted);
        const std::uint64_t read = m_decoder.read(samples.data() + had, wanted);
        // Drops the part of the block the decoder did not fill, so the next pass continues right
        // after the last real sample.
        samples.resize(had + read);
        // A read that yields nothing has to end the loop, as the size would never reach the claim;
        // the samples decoded so far stay in the vector.
        if (read == 0) {
            return refuse("holds only " + std::to_string(had) + " of the " + std::to_string(claimed) +
                          " samples it claims");
        }
    }
    return true;
}

} // namespace qv
