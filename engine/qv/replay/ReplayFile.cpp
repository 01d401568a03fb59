/*
 * Moves a replay between disk and memory by passing whole byte strings between the file helpers
 * and ReplayCodec, so nothing here depends on the format itself.
 */
#include <qv/replay/ReplayFile.h>

#include <qv/files/AtomicFile.h>
#include <qv/files/RegularFile.h>

namespace qv {

ReplayCodec::Result ReplayFile::read(const std::string& path, Replay& replay, bool playersOwnOnly) {
    // Emptied before the read, so a file that cannot be read leaves the caller no replay from an
    // earlier call.
    replay = Replay{};
    std::string bytes;
    std::string failure;
    if (!RegularFile::readWhole(path, static_cast<std::int64_t>(ReplayCodec::maxFileBytes), bytes, failure,
                                playersOwnOnly ? RegularFile::Owner::player : RegularFile::Owner::anyone)) {
        return ReplayCodec::Result{ReplayCodec::Refusal::notReplay, "cannot be read: it " + failure};
    }
    return ReplayCodec::decode(bytes, replay);
}

bool ReplayFile::write(const std::string& path, const Replay& replay, std::string& failure) {
    return AtomicFile::replace(path, ReplayCodec::encode(replay), failure);
}

} // namespace qv
