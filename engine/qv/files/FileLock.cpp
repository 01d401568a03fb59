/*
 * Takes an flock on a file opened through OwnedFile and keeps its descriptor in m_fd, where -1
 * means nothing is held. The waiting acquire is a polling loop around the non-blocking tryAcquire.
 */
#include <qv/files/FileLock.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <qv/files/OwnedFile.h>

namespace qv {

FileLock::Attempt FileLock::tryAcquire(const std::string& lockPath, std::string& failure) {
    // Any lock held so far is given up first, even if the new attempt then fails; otherwise its
    // descriptor would be overwritten and leak.
    release();
    std::string problem;
    const int fd = OwnedFile::open(lockPath, O_RDWR | O_CREAT, problem);
    if (fd < 0) {
        failure = "the lock file \"" + lockPath + "\" " + problem;
        return Attempt::unusable;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_fd = fd;
        return Attempt::held;
    }
    const bool busy = errno == EWOULDBLOCK;
    failure = busy ? "another program holds \"" + lockPath + "\""
                   : "cannot lock \"" + lockPath + "\": " + std::strerror(errno);
    ::close(fd);
    return busy ? Attempt::busy : Attempt::unusable;
}

bool FileLock::acquire(const std::string& lockPath, int timeoutMs, std::string& failure) {
    constexpr int pollMs = 5;
    // Only the sleeps are counted: a timeout of 12 gives tries at 0, 5, 10 and 15 ms, then gives
    // up. A timeout of 0 still makes one try.
    for (int waited = 0;; waited += pollMs) {
        const Attempt attempt = tryAcquire(lockPath, failure);
        if (attempt != Attempt::busy) {
            return attempt == Attempt::held;
        }
        if (waited >= timeoutMs) {
            failure = "another program held \"" + lockPath + "\" too long";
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
