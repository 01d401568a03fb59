/*
 * Takes an exclusive flock on a lock file by polling until it is free or the time is up. acquire
 * first drops a lock this object already holds and sets m_fd only on success; release resets m_fd,
 * so calling it again does nothing. The file stays on disk, since removing it could let two
 * processes lock different files under one path.
 */
#include "FileLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

bool FileLock::acquire(const std::string& lockPath, int timeoutMs, std::string& failure) {
    release();
    // Never through a symbolic link, and never blocking on a FIFO put in its place.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = "cannot open the lock file \"" + lockPath + "\": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        failure = "the lock file \"" + lockPath + "\" is not a regular file";
        return false;
    }
    constexpr int pollMs = 5;
    // Counts only the sleeps: a timeout of 12 tries at 0, 5, 10 and 15 and then gives up, and a
    // timeout of 0 tries once.
    for (int waited = 0;; waited += pollMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= timeoutMs) {
            failure = errno == EWOULDBLOCK ? "another copy of the game held \"" + lockPath + "\" too long"
                                           : "cannot lock \"" + lockPath + "\": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

void FileLock::release() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace qv
