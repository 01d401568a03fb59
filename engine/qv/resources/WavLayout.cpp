/*
 * Vets a sound stream before it is decoded. check asks isWav for the RIFF and WAVE marks, lets a
 * stream without them pass, and hands the rest to walk, which steps from chunk to chunk by their
 * stated lengths until it reaches the samples or a reason to refuse. Both read through readAt,
 * which seeks to an absolute position each time, so neither depends on where the stream stood.
 */
#include <qv/resources/WavLayout.h>

#include <cstdint>
#include <cstring>

namespace qv {

namespace {

constexpr std::int64_t riffHeaderBytes = 12;
constexpr std::int64_t chunkHeaderBytes = 8;
constexpr std::int64_t formatFieldBytes = 16;

std::uint32_t littleEndian32(const unsigned char* bytes) {
    // The top byte is widened to unsigned first, since 128 or more shifted by 24 would not fit an
    // int.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool readAt(sf::InputStream& stream, std::int64_t position, unsigned char* bytes, std::int64_t count) {
    return stream.seek(position) == position && stream.read(bytes, count) == count;
}

bool isWav(sf::InputStream& stream) {
    unsigned char header[riffHeaderBytes];
    return readAt(stream, 0, header, riffHeaderBytes) && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}

// The walk itself; the stream's position is left wherever it ends.
bool walk(sf::InputStream& stream, std::string& reason) {
    const std::int64_t size = stream.getSize();
    std::int64_t position = riffHeaderBytes;
    bool formatSeen = false;
    for (int count = 0; count < WavLayout::maxChunks; ++count) {
        unsigned char chunk[chunkHeaderBytes];
        if (!readAt(stream, position, chunk, chunkHeaderBytes)) {
            reason = "ends before its samples";
            return false;
        }
        const std::int64_t length = littleEndian32(chunk + 4);
        const std::int64_t start = position + chunkHeaderBytes;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The reader takes sixteen bytes of fields whatever length the chunk states.
            if (length < formatFieldBytes) {
                reason = "has a format chunk of " + std::to_string(length) + " bytes, fewer than " +
                         std::to_string(formatFieldBytes);
                return false;
            }
            formatSeen = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatSeen) {
                reason = "has its samples before their format";
                return false;
            }
            // The sum is 64-bit, so a stated length near 4 GiB cannot wrap and pass. With start 44
            // and length 100, a file of 144 bytes passes and one of 143 is refused.
            if (start + length > size) {
                reason = "claims " + std::to_string(length) + " bytes of samples but the file holds only " +
                         std::to_string(size) + " bytes";
                return false;
            }
            return true;
        }
        // Each turn advances at least the 8 header bytes: a chunk of 17 bytes at 12 leads to 37.
        position = start + length;
    }
    reason = "has more than " + std::to_string(WavLayout::maxChunks) + " chunks before its samples";
    return false;
}

} // namespace

bool WavLayout::check(sf::InputStream& stream, std::string& reason) {
    const bool sound = !isWav(stream) || walk(stream, reason);
    stream.seek(0);
    return sound;
}

} // namespace qv
