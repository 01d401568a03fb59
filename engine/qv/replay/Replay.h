#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <qv/replay/InputFrame.h>

namespace qv {

/// How a recorded run ended.
enum class ReplayOutcome : std::uint8_t { won = 0, lost = 1, givenUp = 2, unfinished = 3 };

/// "won", "lost", "given up", "unfinished".
const char* describe(ReplayOutcome outcome);

/// One run of a level: where its randomness started, the input of every step of the loop from its
/// start to its end, the world's digest every digestInterval steps of the world and how it ended.
/// Frames are kept as runs of equal frames, so a long pause costs no memory.
class Replay {
public:
    static constexpr int digestInterval = 30;

    struct Run {
        InputFrame frame;
        std::uint32_t count = 1;
    };

    std::string gameVersion;
    int level = 0;
    std::uint32_t seed = 0;
    ReplayOutcome outcome = ReplayOutcome::unfinished;
    /// Steps the world moved (paused steps of the loop do not count) and the score at the end.
    std::uint32_t steps = 0;
    std::int32_t score = 0;
    /// The digest after world step digestInterval * (i + 1).
    std::vector<std::uint32_t> digests;

    /// Adds one step's frame; a frame without events equal to the last one lengthens its run.
    void appendFrame(const InputFrame& frame);
    /// Adds count copies of frame at once (count 0 adds nothing).
    void appendFrames(const InputFrame& frame, std::uint32_t count);
    const std::vector<Run>& runs() const { return m_runs; }
    std::uint64_t frameCount() const { return m_frameCount; }

    bool operator==(const Replay& other) const;

private:
    std::vector<Run> m_runs;
    std::uint64_t m_frameCount = 0;
};

} // namespace qv
