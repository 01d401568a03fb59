/*
 * Opens a path for reading only after checking what lies there, then hands out its bytes up to a
 * cap. open examines the path, opens it and compares the descriptor with what was examined before
 * keeping it; read and seek then share that descriptor and m_position. A failed system call leaves
 * its reason in m_failure, while readWhole runs the whole sequence on a local object.
 */
#include <qv/files/RegularFile.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qv/files/OwnedFile.h>

namespace qv {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

std::string notRegular(mode_t mode) {
    return std::string("is ") + kindOf(mode) + ", not a regular file";
}

std::string systemError(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Inode numbers repeat across file systems, so the device has to match too.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

RegularFile::~RegularFile() {
    close();
}

bool RegularFile::fail(const std::string& reason) {
    m_failure = reason;
    return false;
}

bool RegularFile::open(const std::string& path, std::int64_t maxBytes, Owner owner) {
    close();
    m_failure.clear();
    const bool playerOnly = owner == Owner::player;
    struct stat before {};
    // lstat describes a final link itself, so the player's case can refuse it; stat describes the
    // file the link leads to.
    if ((playerOnly ? ::lstat(path.c_str(), &before) : ::stat(path.c_str(), &before)) != 0) {
        return fail(errno == ENOENT ? "does not exist" : systemError("could not be examined", errno));
    }
    // Looked at before opening: opening a device can have effects of its own.
    if (playerOnly && S_ISLNK(before.st_mode)) {
        return fail(OwnedFile::problemWith(before));
    }
    if (!S_ISREG(before.st_mode)) {
        return fail(notRegular(before.st_mode));
    }
    if (playerOnly && !OwnedFile::problemWith(before).empty()) {
        return fail(OwnedFile::problemWith(before));
    }
    // Non-blocking, in case a FIFO took the file's place since: its open then returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (playerOnly ? O_NOFOLLOW : 0));
    if (fd < 0) {
        return fail(systemError("could not be opened", errno));
    }
    struct stat opened {};
    // Another file may have taken the path between the two calls, so the checks are repeated on
    // the descriptor, which stays with the file it opened.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(before, opened) ||
        (playerOnly && opened.st_uid != ::geteuid())) {
        const bool regular = S_ISREG(opened.st_mode);
        ::close(fd);
        return fail(regular ? "changed while it was being opened" : notRegular(opened.st_mode));
    }
    if (opened.st_size > maxBytes) {
        ::close(fd);
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Set only after the last check, so a refused file leaves the object closed.
    m_fd = fd;
    m_size = opened.st_size;
    m_maxBytes = maxBytes;
    m_position = 0;
    return true;
}

void RegularFile::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_size = 0;
    m_position = 0;
}

std::int64_t RegularFile::read(void* data, std::int64_t size) {
    if (m_fd < 0 || size < 0) {
        return -1;
    }
    // A file that grows while it is read still stops at the cap.
    const std::int64_t wanted = size < m_maxBytes - m_position ? size : m_maxBytes - m_position;
    // One system call may return less than was asked for, so the loop goes on until the wanted
    // bytes, the end of the file or an error. At or past the cap wanted is zero or less and the
    // result is 0.
    std::int64_t done = 0;
    while (done < wanted) {
        const ssize_t count = ::read(m_fd, static_cast<char*>(data) + done, static_cast<size_t>(wanted - done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            fail(systemError("could not be read", errno));
            return -1;
        }
        if (count == 0) {
            break;
        }
        done += count;
    }
    m_position += done;
    return done;
}

std::int64_t RegularFile::seek(std::int64_t position) {
    if (m_fd < 0 || position < 0) {
        return -1;
    }
    // lseek accepts a position past the end of the file; the next read then returns 0.
    const off_t reached = ::lseek(m_fd, static_cast<off_t>(position), SEEK_SET);
    if (reached < 0) {
        fail(systemError("could not be read", errno));
        return -1;
    }
    m_position = reached;
    return reached;
}

bool RegularFile::readWhole(const std::string& path, std::int64_t maxBytes, std::string& content,
                            std::string& failure, Owner owner) {
    content.clear();
    RegularFile file;
    if (!file.open(path, maxBytes, owner)) {
        failure = file.getFailure();
        return false;
    }
    // With maxBytes 20000 and a file of that size, the reads return 16384, 3616 and then 0,
    // because the cap leaves nothing to ask for.
    char buffer[16384];
    for (;;) {
        const std::int64_t count = file.read(buffer, sizeof buffer);
        if (count < 0) {
            failure = file.getFailure();
            content.clear();
            return false;
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    // Grown past the cap since it was measured: its end was never seen.
    if (file.tell() >= maxBytes) {
        // Asks the descriptor directly: file.read returns 0 at the cap, whether the file ends
        // there or goes on.
        char probe = 0;
        if (::read(file.m_fd, &probe, 1) > 0) {
            content.clear();
            failure = "is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    return true;
}

} // namespace qv
