/*
 * Makes paths that a reader of ordinary files has to refuse, and pairs each kind with the words
 * expected in the log. A test takes its cases from oddFileCases and hands each kind to
 * makeOddFile, which clears the path before building the new thing there.
 */
#include "OddFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace qvtest {

namespace fs = std::filesystem;

std::vector<OddFileCase> oddFileCases() {
    std::vector<OddFileCase> cases = {
        {OddFile::directory, "directory", "is a directory, not a regular file"},
        {OddFile::fifo, "fifo", "is a FIFO, not a regular file"},
        {OddFile::endlessDevice, "endless-device", "is a character device, not a regular file"},
        {OddFile::readFails, "read-fails", "could not be read"},
        {OddFile::danglingLink, "dangling-link", "does not exist"},
    };
    // File access is checked against the effective user id, hence geteuid and not getuid.
    if (geteuid() != 0) {
        cases.push_back({OddFile::noReadPermission, "no-read-permission", "could not be opened"});
    }
    return cases;
}

bool makeOddFile(OddFile kind, const std::string& path) {
    std::error_code error;
    // Nothing at the path is no error here. A symbolic link is removed itself, not what it points
    // to, so clearing an earlier link to /dev/zero leaves the device alone.
    fs::remove_all(path, error);
    switch (kind) {
    case OddFile::directory:
        return fs::create_directory(path, error);
    case OddFile::fifo:
        // mkfifo fails when the path exists, so it depends on the removal above.
        return mkfifo(path.c_str(), 0644) == 0;
    case OddFile::endlessDevice:
        fs::create_symlink("/dev/zero", path, error);
        return !error;
    case OddFile::readFails:
        // Any user may open the memory of the process that reads it, and reading its unmapped first
        // page fails (EIO).
        fs::create_symlink("/proc/self/mem", path, error);
        return !error;
    case OddFile::noReadPermission:
        // The temporary stream closes at the end of this statement, so the content is written
        // before chmod takes all access away.
        std::ofstream(path) << "frames 1\n";
        return chmod(path.c_str(), 0) == 0;
    case OddFile::danglingLink:
        fs::create_symlink(path + ".nowhere", path, error);
        return !error;
    }
    return false;
}

} // namespace qvtest
