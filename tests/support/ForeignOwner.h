#pragma once

#include <string>

#include <sys/types.h>

namespace qvtest {

// Another user's files and folders, for the tests of the rule that the player's files are the
// player's own. Root makes them by handing something of the test's to another id; any other user
// cannot, and takes instead something another user already owns: one of root's system files or
// folders. So the rule is tested whoever runs the tests, only not always on a file of the test's.
class ForeignOwner {
public:
    // An id other than this process's effective one.
    static uid_t otherUser();
    // Hands path (a link itself, not its target) to otherUser(); false when this process may not.
    static bool giveAway(const std::string& path);
    // A regular file of another user's that this process may read: path handed over, else one of
    // root's system files; empty when there is none.
    static std::string file(const std::string& path);
    // A folder of another user's: path handed over, else one of root's system folders; empty when
    // there is none.
    static std::string folder(const std::string& path);
    // The id that owns path (not following a link); -1 when it cannot be examined.
    static uid_t ownerOf(const std::string& path);
};

} // namespace qvtest
