/*
 * Keeps the frames of a run compactly and compares two replays. Frames come in through
 * appendFrames, which lengthens the last run or adds new ones and keeps their total in
 * m_frameCount.
 */
#include <qv/replay/Replay.h>

namespace qv {

const char* describe(ReplayOutcome outcome) {
    switch (outcome) {
    case ReplayOutcome::won:
        return "won";
    case ReplayOutcome::lost:
        return "lost";
    case ReplayOutcome::givenUp:
        return "given up";
    case ReplayOutcome::unfinished:
        // Leaves the switch, so a value outside the enum gets the same text.
        break;
    }
    return "unfinished";
}

void Replay::appendFrame(const InputFrame& frame) {
    appendFrames(frame, 1);
}

void Replay::appendFrames(const InputFrame& frame, std::uint32_t count) {
    if (count == 0) {
        return;
    }
    m_frameCount += count;
    // The last test keeps the run's count from wrapping: when the sum would pass UINT32_MAX, a new
    // run of the same frame begins.
    if (!m_runs.empty() && frame.events.empty() && m_runs.back().frame.events.empty() &&
        m_runs.back().frame.sameStateAs(frame) && m_runs.back().count <= UINT32_MAX - count) {
        m_runs.back().count += count;
        return;
    }
    // A frame with events stands alone: the steps after it repeat its state, not its events.
    if (!frame.events.empty() && count > 1) {
        // Five copies of a frame with events become a run of 1 with them and a run of 4 without.
        m_runs.push_back(Run{frame, 1});
        InputFrame quiet = frame;
        quiet.events.clear();
        m_runs.push_back(Run{quiet, count - 1});
        return;
    }
    m_runs.push_back(Run{frame, count});
}

bool Replay::operator==(const Replay& other) const {
    if (gameVersion != other.gameVersion || level != other.level || seed != other.seed ||
        outcome != other.outcome || steps != other.steps || score != other.score ||
        digests != other.digests || m_frameCount != other.m_frameCount ||
        m_runs.size() != other.m_runs.size()) {
        return false;
    }
    // Compared run by run, so the same frames split into other runs count as different.
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (!(m_runs[i].frame == other.m_runs[i].frame) || m_runs[i].count != other.m_runs[i].count) {
            return false;
        }
    }
    return true;
}

} // namespace qv
