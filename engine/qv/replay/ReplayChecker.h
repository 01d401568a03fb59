#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <qv/replay/PlaybackInputSource.h>
#include <qv/replay/Replay.h>

namespace qv {

/// Plays a replay back through the game loop and compares: the world's digest at every
/// Replay::digestInterval-th step, then how the run ended (outcome, steps, score). Without a window
/// and with a clock that does not wait it runs as fast as the processor allows.
///
///   ReplayChecker checker(replay);
///   checker.begin(digest);            // installs the playback source
///   ... the game starts the level, and calls checker.finish(...) when it ends ...
///   ReplayChecker::Verdict verdict = checker.run();
class ReplayChecker {
public:
    using Digest = std::function<std::uint32_t()>;

    struct Verdict {
        bool inSync = false;
        /// The first world step found different (a digest's step, or the step the run ended in: one
        /// after the steps it completed), 0 when in sync.
        std::uint32_t firstDifferentStep = 0;
        /// What differed, in words; empty when in sync.
        std::string difference;
        /// How the replayed run ended.
        ReplayOutcome outcome = ReplayOutcome::unfinished;
        std::uint32_t steps = 0;
        std::int32_t score = 0;
    };

    /// replay is not owned and must outlive the checker.
    explicit ReplayChecker(const Replay& replay);
    /// Restores the input source and the listener if run was not called.
    ~ReplayChecker();
    ReplayChecker(const ReplayChecker&) = delete;
    ReplayChecker& operator=(const ReplayChecker&) = delete;

    /// Makes the playback the input manager's source and follows the world's steps; the run counts
    /// its steps from here, so the game must start the level before the next step.
    void begin(Digest digest);
    /// The game's run ended in the step in progress.
    void finish(ReplayOutcome outcome, std::int32_t score);
    /// Steps the loop until the run ends, a digest differs or the frames are spent (with a step
    /// more for the end to come), then concludes. At most frameCount() + 1 steps.
    Verdict run();
    /// The verdict on the steps run so far, by whoever ran them (a viewer pacing the loop): the end
    /// compared as run does, then the input source and the world-step listener put back. A run
    /// neither ended nor out of input is out of sync where it stands.
    Verdict conclude();
    /// The playback the loop reads while the check runs.
    const PlaybackInputSource& getSource() const { return m_source; }

private:
    void afterWorldStep();
    void differ(std::uint32_t step, const std::string& what);
    void compareEnding();
    void restore();

    const Replay& m_replay;
    PlaybackInputSource m_source;
    Digest m_digest;
    InputSource* m_formerSource = nullptr;
    std::function<void()> m_formerListener;
    bool m_begun = false;
    bool m_ended = false;
    int m_firstStep = 0;
    Verdict m_verdict;
};

} // namespace qv
