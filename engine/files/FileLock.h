#pragma once

#include <string>

namespace qv {

// An exclusive advisory lock (flock) on a lock file, held from a successful acquire until release
// or destruction, so that two copies of the program take turns at a read-change-write of a file
// they share. The system drops the lock of a process that dies, so a crash never leaves it held.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file when needed and waits at most timeoutMs for the lock; false with a
    // reason when the lock file cannot be used or another holder keeps the lock too long.
    bool acquire(const std::string& lockPath, int timeoutMs, std::string& failure);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace qv
