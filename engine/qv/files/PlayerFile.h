#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

/// A small text file of the player's that the game reads at its start and rewrites when something
/// in it changes: the best scores, and any other file of the same kind (settings). What it
/// promises, whatever the file holds:
/// - the file and its folder are used only as the player's own (OwnedFile); a link, another
///   user's file or folder is refused, neither read nor replaced;
/// - reading stops at a cap without losing the lines before it: a longer file is read up to its
///   last whole line below the cap and counts as incomplete, never as empty;
/// - saving reads the file again and lets the caller merge what it finds (so two copies of the
///   game never undo each other's changes), then replaces it atomically (AtomicFile);
/// - before a file that could not be fully read or was found damaged is replaced, its bytes are
///   kept beside it in "NAME.bad" (a second name for it, else a private copy); older copies move
///   to "NAME.bad-2" and so on, the oldest of a few dropped, so old copies never stop a save;
/// - saving never waits: when another copy holds the lock the save is pending and is retried on a
///   later call; a lock that cannot be taken (busy for longer than lockPatience, or one that is
///   not the player's) costs no change: the merge then runs without it, the replace still whole.
/// The format is the caller's: it says, through the merge, whether the content it read is damaged.
class PlayerFile {
public:
    /// What read found: no file, its content, a file that could not be read, or one refused as not the
    /// player's own (a link, another user's).
    enum class State { missing, read, unreadable, refused };
    /// What read returns: the state, the bytes and, when it is not whole, why.
    struct Content {
        /// What was found.
        State state = State::missing;
        /// All of the file when complete; else the whole lines read before a failure or the cap.
        std::string bytes;
        /// Whether bytes hold the whole file.
        bool complete = false;
        /// Why the file is unreadable, refused or incomplete; the end of a sentence starting with
        /// its name.
        std::string failure;
    };
    /// What a save writes: the new text, and why the content it replaces is damaged (empty when
    /// it is not), so its bytes are kept beside it first.
    struct Update {
        /// The file's whole new content.
        std::string text;
        /// Why the content read is damaged, the bytes then kept beside the file; empty when it is not.
        std::string damage;
    };
    /// Called by a save with what the file holds now (read again under the lock); returns what to write.
    using Merge = std::function<Update(const Content& current)>;

    /// How a save ended: written, put off because another copy holds the lock (retried by the next save), or
    /// failed.
    enum class Outcome { saved, pending, failed };
    /// What save and saveNow return: the outcome and, for the log, what went wrong on the way.
    struct SaveReport {
        /// How the save ended.
        Outcome outcome = Outcome::failed;
        /// Whether it was saved without the lock.
        bool withoutLock = false;
        /// Why the lock could not be had, when it was saved without it.
        std::string lockProblem;
        /// Where the damaged bytes went, when they were kept.
        std::string keptCopy;
        /// Why the save failed or is pending.
        std::string failure;
    };

    /// How many damaged copies ("NAME.bad", "NAME.bad-2", ...) are kept; the oldest beyond them is dropped.
    static constexpr int keptDamagedCopies = 5;
    /// How long a lock may stay busy before a save goes ahead without it.
    static constexpr std::chrono::milliseconds lockPatience{3000};

    /// The file at path, read at most readCap bytes at a time; nothing is opened until read or save.
    PlayerFile(std::string path, std::int64_t readCap);

    /// The file as it is now, never more than the cap; a failure is reported in the content, never thrown.
    Content read() const;
    /// A save as the game loop may run it: never waits for the lock (see above).
    SaveReport save(const Merge& merge);
    /// The save of the last chance (the game is ending): waits a little for the lock, then runs
    /// without it.
    SaveReport saveNow(const Merge& merge);
    /// Whether the last save was put off for the lock and waits for the next.
    bool isPending() const { return m_pending; }

    /// The file's path, as given.
    const std::string& getPath() const { return m_path; }
    /// The lock file that saves of this file take turns on: the path with ".lock" added.
    std::string lockPath() const { return m_path + ".lock"; }

private:
    /// True, with the reason in the report, when the file's folder may not take a save.
    bool folderRefusesSave(SaveReport& report);
    SaveReport saveWith(const Merge& merge, bool lockHeld, const std::string& lockProblem);
    bool keepDamagedCopy(const Content& current, std::string& copy, std::string& failure) const;
    void rotateDamagedCopies() const;
    void removeStaleTemporaries() const;

    std::string m_path;
    std::int64_t m_readCap;
    bool m_pending = false;
    std::chrono::steady_clock::time_point m_pendingSince;
};

} // namespace qv
