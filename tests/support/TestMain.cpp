// Runs every test process in its own scratch directory, so that parallel test processes never
// share a "quorvel.log" and the game's relative data paths ("sprites/...", "sounds/...") work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path makeScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return fs::path(pattern);
}

void linkRuntimeData(const fs::path& scratch) {
    const fs::path runtime(QV_RUNTIME_DIR);
    for (const char* entry : {"sprites", "sounds", "qv-font.ttf"}) {
        std::error_code ignored;
        fs::create_symlink(runtime / entry, scratch / entry, ignored);
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const fs::path scratch = makeScratchDirectory();
    if (!scratch.empty()) {
        linkRuntimeData(scratch);
        fs::current_path(scratch);
    }
    const int result = RUN_ALL_TESTS();
    if (!scratch.empty() && std::getenv("QV_KEEP_TEST_DIR") == nullptr) {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(scratch, ignored);
    }
    return result;
}
