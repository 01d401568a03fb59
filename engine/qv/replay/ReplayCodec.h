#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <qv/replay/Replay.h>

namespace qv {

/// The .qvreplay format, apart from any file: a Replay to bytes and back. Every number is little
/// endian or a variable-length integer; the file is
///
///   "QVREPLAY"  u16 format version  u32 body length  body  u32 CRC-32 of all that precedes it
///
/// and the body holds the game version, level, seed, outcome, steps, score, the digests and the
/// frame count, then the frames: each either a run of steps that repeat the last frame's state
/// without events, or the frame's changes from the last one (keys toggled, buttons, the pointer's
/// move, focus, pause) and its events. A level of play takes a few kilobytes.
///
/// Decoding trusts nothing: whatever the bytes, it returns in time proportional to their number,
/// takes memory in proportion to them (a run of a million steps is one entry), never reads past
/// them, and says why it refused. Only the encoder's own output is accepted: encode(decode(b)) == b.
class ReplayCodec {
public:
    static constexpr std::uint16_t formatVersion = 1;
    static constexpr char magic[] = "QVREPLAY"; // its first 8 bytes open every file
    static constexpr std::size_t magicBytes = 8;
    /// Far above any level's play (the longest takes about 6,400 steps of the world and a few kB),
    /// so that a hostile file cannot make a check run for hours.
    static constexpr std::size_t maxFileBytes = 1u << 20;
    static constexpr std::uint32_t maxSteps = 200000;
    static constexpr std::uint64_t maxFrames = 2000000;
    static constexpr std::size_t maxVersionBytes = 32;
    static constexpr std::size_t maxEventsPerFrame = 255;
    /// Pointer cells beyond this distance from the screen are refused.
    static constexpr int maxCell = 1 << 30;

    enum class Refusal { none, notReplay, truncated, damaged, newerFormat };

    struct Result {
        Refusal refusal = Refusal::none;
        /// The reason in a few words ("truncated: 120 of 311 bytes"); empty when accepted.
        std::string reason;
        bool ok() const { return refusal == Refusal::none; }
    };

    /// The file's bytes. The replay must hold what the format can carry (a level of 1 to 255,
    /// at most maxSteps steps and maxFrames frames, events, keys, buttons and cells within the
    /// limits above, a version of at most maxVersionBytes); what lies beyond is clamped or cut.
    static std::string encode(const Replay& replay);
    /// Fills replay from bytes; on refusal replay is left empty and the result says why.
    static Result decode(const std::string& bytes, Replay& replay);

    /// The CRC-32 (as zlib and PNG compute it) of size bytes.
    static std::uint32_t crc32(const unsigned char* data, std::size_t size);
};

} // namespace qv
