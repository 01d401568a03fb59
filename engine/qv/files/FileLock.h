#pragma once

#include <string>

namespace qv {

/// An exclusive advisory lock (flock) on a lock file, held from a successful acquire until release
/// or destruction, so that two copies of the program take turns at a read-change-write of a file
/// they share. The system drops the lock of a process that dies, so a crash never leaves it held.
///
/// The lock file is one of the player's files (OwnedFile): created readable by the player alone,
/// never opened through a symbolic link, and refused when another user owns it, since anyone who
/// can open it can hold its lock for ever.
class FileLock {
public:
    /// What tryAcquire got.
    enum class Attempt {
        held,     ///< the lock is this object's now
        busy,     ///< someone holds it: try again later
        unusable, ///< the lock file cannot be used at all (a link, another user's, an error)
    };

    FileLock() = default;
    ~FileLock() { release(); }

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Creates the lock file when needed and takes the lock without waiting; the reason with busy
    /// and unusable.
    Attempt tryAcquire(const std::string& lockPath, std::string& failure);
    /// The same, waiting at most timeoutMs while the lock is busy; false with a reason otherwise.
    bool acquire(const std::string& lockPath, int timeoutMs, std::string& failure);
    /// Lets the lock go and closes the lock file; nothing when it is not held.
    void release();
    /// Whether this object holds the lock now.
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace qv
