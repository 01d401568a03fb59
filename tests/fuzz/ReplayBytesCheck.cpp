#include "ReplayBytesCheck.h"

#include <qv/replay/Replay.h>
#include <qv/replay/ReplayCodec.h>

namespace qvfuzz {

namespace {

constexpr std::size_t headerBytes = qv::ReplayCodec::magicBytes + 2 + 4;
constexpr std::size_t trailerBytes = 4;
// Every frame the reader keeps costs the file at least a byte, an event too; a run of repeats
// costs nothing however long. A frame and its events take about 100 bytes in memory, twice that
// while a vector grows: more than this per byte means something is kept that the file did not pay for.
constexpr std::size_t memoryPerInputByte = 256;
constexpr std::size_t memoryForAnyInput = 4096;

void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// bytes with the body length and checksum that make them whole; too short a file stays as it is.
std::string resealed(std::string bytes) {
    if (bytes.size() < headerBytes + trailerBytes) {
        return bytes;
    }
    const std::size_t crcAt = bytes.size() - trailerBytes;
    putLittleEndian(bytes, qv::ReplayCodec::magicBytes + 2, static_cast<std::uint32_t>(crcAt - headerBytes));
    putLittleEndian(bytes, crcAt,
                    qv::ReplayCodec::crc32(reinterpret_cast<const unsigned char*>(bytes.data()), crcAt));
    return bytes;
}

// What the decoded replay holds in memory, vectors counted at their capacity.
std::size_t memoryHeldBy(const qv::Replay& replay) {
    std::size_t bytes = sizeof replay + replay.gameVersion.capacity() +
                        replay.digests.capacity() * sizeof(std::uint32_t) +
                        replay.runs().capacity() * sizeof(qv::Replay::Run);
    for (const qv::Replay::Run& run : replay.runs()) {
        bytes += run.frame.events.capacity() * sizeof(qv::RecordedEvent);
    }
    return bytes;
}

std::string checkRefused(const qv::ReplayCodec::Result& result, const qv::Replay& replay) {
    if (result.reason.empty()) {
        return "a replay was refused without a reason";
    }
    if (!(replay == qv::Replay{})) {
        return "a refused replay was not left empty (" + result.reason + ")";
    }
    return "";
}

std::string checkAccepted(const std::string& bytes, const qv::Replay& replay) {
    if (memoryHeldBy(replay) > memoryPerInputByte * bytes.size() + memoryForAnyInput) {
        return "a replay of " + std::to_string(bytes.size()) + " bytes holds " +
               std::to_string(memoryHeldBy(replay)) + " bytes of memory";
    }
    const std::string encoded = qv::ReplayCodec::encode(replay);
    if (encoded != bytes) {
        return "accepted bytes that the encoder writes otherwise (" + std::to_string(bytes.size()) +
               " bytes read, " + std::to_string(encoded.size()) + " written)";
    }
    qv::Replay again;
    const qv::ReplayCodec::Result result = qv::ReplayCodec::decode(encoded, again);
    if (!result.ok()) {
        return "the encoder's own bytes are refused: " + result.reason;
    }
    if (!(again == replay)) {
        return "a replay encoded and decoded again differs";
    }
    return "";
}

std::string checkDecoded(const std::string& bytes) {
    qv::Replay replay;
    const qv::ReplayCodec::Result result = qv::ReplayCodec::decode(bytes, replay);
    if (!result.ok()) {
        return checkRefused(result, replay);
    }
    if (!result.reason.empty()) {
        return "an accepted replay carries a reason: " + result.reason;
    }
    return checkAccepted(bytes, replay);
}

} // namespace

std::string checkReplayBytes(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string problem = checkDecoded(bytes);
    if (!problem.empty()) {
        return problem;
    }
    const std::string whole = resealed(bytes);
    return whole == bytes ? "" : checkDecoded(whole);
}

} // namespace qvfuzz
