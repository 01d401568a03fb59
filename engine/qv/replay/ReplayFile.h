#pragma once

#include <string>

#include <qv/replay/ReplayCodec.h>

namespace qv {

/// A .qvreplay file on disk: the reading and writing around ReplayCodec. Reading takes only a
/// regular file of at most ReplayCodec::maxFileBytes (RegularFile: no FIFO waited on, no device
/// read); writing replaces the player's own file atomically (AtomicFile), private when new.
class ReplayFile {
public:
    static constexpr const char* extension = ".qvreplay";

    /// The replay in path. A file that cannot be read is refused as notReplay with the reason ("is
    /// a directory, not a regular file"); what was read is then decoded (ReplayCodec::decode).
    /// playersOwnOnly refuses another user's file and a final link (OwnedFile); a replay handed over
    /// on the command line may be anyone's.
    static ReplayCodec::Result read(const std::string& path, Replay& replay, bool playersOwnOnly = false);
    /// Writes the encoded replay to path; false with the reason, the old file left as it was.
    static bool write(const std::string& path, const Replay& replay, std::string& failure);
};

} // namespace qv
