/*
 * Writes new content to a randomly named temporary file, flushes and closes it, and only then
 * renames it over the target. A failure at any step up to the rename skips the later ones, removes
 * the temporary and leaves the target as it was. The order carries the guarantee: renaming before
 * the flush could leave the name pointing at incomplete data after a power cut.
 */
#include <qv/files/AtomicFile.h>

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qv/files/OwnedFile.h>

namespace qv {

namespace {

std::string systemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// A new file that did not exist before, with a random name; -1 with the reason otherwise.
int createTemporary(const std::string& prefix, std::string& name, std::string& failure) {
    // Seeded once per process and shared by later calls; mixing in the process id helps two
    // running copies draw different names.
    static std::mt19937 random{std::random_device{}() ^ static_cast<unsigned>(getpid())};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 8; ++i) {
            name += letters[random() % (sizeof letters - 1)];
        }
        // O_EXCL makes the open fail if the name exists, even as a link, so a descriptor returned
        // here belongs to a file this call created.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            return fd;
        }
        // Only a name already taken is worth another try; a missing folder or a full disk would
        // fail the same way 100 times.
        if (errno != EEXIST) {
            failure = systemError("cannot create \"" + name + "\"", errno);
            return -1;
        }
    }
    failure = "cannot find a free temporary name beside it";
    return -1;
}

// One write may take only part of the data, so the loop resumes at the first byte not yet written:
// after 4096 of 10000 bytes, the next call offers 5904.
bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t count = ::write(fd, content.data() + done, content.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// The rename is only lasting once the directory that records it is on the disk.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string AtomicFile::temporaryPrefix(const std::string& path) {
    return path + ".tmp-";
}

bool AtomicFile::replace(const std::string& path, const std::string& content, std::string& failure) {
    std::string temporary;
    const int fd = createTemporary(temporaryPrefix(path), temporary, failure);
    if (fd < 0) {
        return false;
    }
    // Created 0600 already, unless the umask took bits away: fchmod is not narrowed by it.
    bool written = ::fchmod(fd, privateMode) == 0 && writeAll(fd, content);
    if (!written) {
        failure = systemError("cannot write \"" + temporary + "\"", errno);
    } else if (::fsync(fd) != 0) {
        failure = systemError("cannot flush \"" + temporary + "\" to the disk", errno);
        written = false;
    }
    // The descriptor is closed on every path, but a close error is reported only if nothing failed
    // earlier, so the first reason survives.
    if (::close(fd) != 0 && written) {
        failure = systemError("cannot write \"" + temporary + "\"", errno);
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = systemError("cannot rename \"" + temporary + "\" over it", errno);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(OwnedFile::folderOf(path));
    return true;
}

} // namespace qv
