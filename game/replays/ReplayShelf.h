#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <qv/replay/Replay.h>

// The replays folder beside the best scores, and what it keeps: the latest runs under numbered
// names ("run-000042-level2.qvreplay", the number one past the highest there), at most keptRuns of
// them, the oldest dropped first; and for each level the run that set its best score
// ("best-level2.qvreplay"), replaced when a run beats it. The folder is the player's own
// (created private, never reached through a link, refused when another user's); each file is
// written whole or not at all (ReplayFile, through AtomicFile). It does the disk's work where it is
// called: ReplayKeeper calls it off the game's thread.
class ReplayShelf {
public:
    static constexpr int keptRuns = 50;

    explicit ReplayShelf(std::string folder) : m_folder(std::move(folder)) {}

    const std::string& folder() const { return m_folder; }
    // Where a level's best run lies (whether or not there is one yet).
    std::string bestRunOf(int level) const;
    // The lock that copies of the game writing into this folder take turns on.
    std::string lockPath() const { return m_folder + "/keeping.lock"; }

    // What keepRun did.
    struct Kept {
        bool written = false;
        // The run's file, when written.
        std::string path;
        // Why it was not written.
        std::string failure;
        // Why an old run could not be dropped; the run is written all the same.
        std::string dropProblem;
    };
    // Writes the run under the next number, then drops the oldest runs beyond keptRuns.
    Kept keepRun(const qv::Replay& replay) const;
    // Writes the run as its level's best, over the one there; false with the reason.
    bool keepBest(const qv::Replay& replay, std::string& failure) const;
    // The numbered runs there, oldest first.
    std::vector<std::string> runs() const;

private:
    struct Numbered {
        std::uint64_t number;
        std::string name;
    };
    bool openFolder(std::string& failure) const;
    std::vector<Numbered> numberedRuns() const;
    std::string path(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;
};
