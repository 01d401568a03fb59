/*
 * Creates a temporary working directory with links to the game's data, and undoes both at the end.
 */
#include "ScratchDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const fs::path& dataDirectory, const std::string& prefix) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X's within the string itself; on failure m_path stays empty, which
    // isReady and the destructor test.
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    m_previous = fs::current_path(error);
    m_path = pattern;
    if (!dataDirectory.empty()) {
        // A relative link target would be resolved from the scratch directory, so it is made
        // absolute before the process moves.
        const fs::path data = fs::absolute(dataDirectory, error);
        for (const char* entry : {"sprites", "sounds", "qv-font.ttf"}) {
            fs::create_symlink(data / entry, m_path / entry, error);
        }
    }
    fs::current_path(m_path, error);
}

ScratchDirectory::~ScratchDirectory() {
    if (m_path.empty()) {
        return;
    }
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
    if (!m_kept) {
        // Removes the links themselves, not the data behind them.
        fs::remove_all(m_path, ignored);
    }
}

fs::path ScratchDirectory::programDirectory(const char* argv0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::absolute(argv0).parent_path() : self.parent_path();
}
