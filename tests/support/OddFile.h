#pragma once

#include <string>
#include <vector>

namespace qvtest {

// The things a player's machine may hold where the game expects one of its files.
enum class OddFile {
    directory,
    fifo,             // a named pipe nobody writes to: opening it for reading blocks for ever
    endlessDevice,    // a symbolic link to /dev/zero: endless bytes and never a line break
    readFails,        // a regular file whose first read fails (/proc/self/mem, EIO)
    noReadPermission, // mode 000; only refused when the test does not run as root
    danglingLink,     // a symbolic link to nothing
};

struct OddFileCase {
    OddFile kind;
    const char* name;
    // Words the reason in the log contains.
    const char* reason;
};

// Every kind, with its name and the reason the program gives for refusing it. noReadPermission is
// left out when running as root, who may read anything.
std::vector<OddFileCase> oddFileCases();

// Puts an odd file of the given kind at path, replacing whatever was there; false when the
// machine cannot make one.
bool makeOddFile(OddFile kind, const std::string& path);

} // namespace qvtest
