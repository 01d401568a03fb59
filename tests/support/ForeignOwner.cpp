#include "ForeignOwner.h"

#include <initializer_list>

#include <sys/stat.h>
#include <unistd.h>

namespace qvtest {

namespace {

constexpr uid_t nobody = 65534;

// The first of paths that exists as the kind wanted, is not this user's and can be read.
std::string someoneElses(std::initializer_list<const char*> paths, bool folder) {
    for (const char* path : paths) {
        struct stat status {};
        const bool kind = ::lstat(path, &status) == 0 && (folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode));
        if (kind && status.st_uid != ::geteuid() && ::access(path, R_OK) == 0) {
            return path;
        }
    }
    return "";
}

} // namespace

uid_t ForeignOwner::otherUser() {
    return ::geteuid() == nobody ? nobody - 1 : nobody;
}

bool ForeignOwner::giveAway(const std::string& path) {
    // Handing a file to oneself succeeds too, and proves nothing: otherUser is never this user.
    return ::lchown(path.c_str(), otherUser(), otherUser()) == 0 && ownerOf(path) != ::geteuid();
}

std::string ForeignOwner::file(const std::string& path) {
    return giveAway(path) ? path : someoneElses({"/etc/passwd", "/etc/group", "/etc/hostname"}, false);
}

std::string ForeignOwner::folder(const std::string& path) {
    return giveAway(path) ? path : someoneElses({"/tmp", "/", "/etc"}, true);
}

uid_t ForeignOwner::ownerOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

} // namespace qvtest
