/*
 * Opens files and folders only when they belong to the effective user and the last part of the
 * path is not a symbolic link. Files and folders are opened first and then examined through the
 * descriptor, so the answer concerns the very object opened, even if the name is changed
 * meanwhile. The failure texts are predicates without a subject, which lets a caller put the path
 * in front, as FileLock does.
 */
#include <qv/files/OwnedFile.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

std::string systemError(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

std::string foreignOwner(const struct stat& status) {
    return "belongs to another user (uid " + std::to_string(status.st_uid) + "), not to this one (uid " +
           std::to_string(::geteuid()) + ")";
}

// Where the kernel lets a user link to a file they do not own, another name for one of the
// player's files may have been planted under the name written to.
std::string hardLinked(const struct stat& status) {
    return "has " + std::to_string(status.st_nlink) +
           " names (hard links), so writing it would change a file under another name";
}

// ELOOP from O_NOFOLLOW is the one sign that the final component was a link.
std::string openError(int error) {
    return error == ELOOP ? "is a symbolic link, which is not followed for the player's files"
                          : systemError("could not be opened", error);
}

} // namespace

// Returns an empty string when the file is acceptable. The type is tested before the owner, so a
// directory of another user is reported as a directory.
std::string OwnedFile::problemWith(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return "is a symbolic link, which is not followed for the player's files";
    }
    if (!S_ISREG(status.st_mode)) {
        return S_ISDIR(status.st_mode) ? "is a directory, not a regular file" : "is not a regular file";
    }
    if (status.st_uid != ::geteuid()) {
        return foreignOwner(status);
    }
    return "";
}

int OwnedFile::open(const std::string& path, int flags, std::string& failure) {
    // O_NONBLOCK keeps the open from hanging on a named pipe with no one at the other end, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. The mode 0600 applies only when
    // flags contain O_CREAT and the file is new.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = openError(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        failure = systemError("could not be examined", errno);
        ::close(fd);
        return -1;
    }
    failure = problemWith(status);
    // Extra names matter only for a descriptor that can write; a file with two hard links still
    // opens with O_RDONLY.
    if (failure.empty() && (flags & O_ACCMODE) != O_RDONLY && status.st_nlink > 1) {
        failure = hardLinked(status);
    }
    if (!failure.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool OwnedFile::checkFolder(const std::string& path, std::string& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because the lstat below may overwrite errno.
        const int error = errno;
        // With O_DIRECTORY a final link fails as ENOTDIR on some systems, ELOOP on others.
        struct stat status {};
        const bool link = error == ELOOP || (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode));
        failure = link               ? "is a symbolic link, which is not followed for the player's folders"
                  : error == ENOTDIR ? "is not a folder"
                                     : systemError("could not be opened", error);
        return false;
    }
    struct stat status {};
    const bool examined = ::fstat(fd, &status) == 0;
    // Kept before close, which may change errno; it is meaningful only when fstat failed.
    const int error = errno;
    ::close(fd);
    if (!examined) {
        failure = systemError("could not be examined", error);
        return false;
    }
    if (status.st_uid != ::geteuid()) {
        failure = foreignOwner(status);
        return false;
    }
    return true;
}

bool OwnedFile::createFolder(const std::string& path, std::string& failure) {
    // An existing entry is not an error here: checkFolder then decides whether it is a real folder
    // of this user. The mode 0700 is given only to a folder created now; an existing one keeps its
    // bits.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        failure = systemError("could not be created", errno);
        return false;
    }
    return checkFolder(path, failure);
}

// Works on the text alone: "saves/a.txt" gives "saves", "/a.txt" gives "/", and "a.txt" gives ".",
// so the result can always be opened as a path.
std::string OwnedFile::folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace qv
