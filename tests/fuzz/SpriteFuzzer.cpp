// libFuzzer target for the sprite file reader. Built only by a clang build with QV_FUZZ=ON; see
// scripts/fuzz. It changes into a scratch directory before reading its corpus: give it absolute
// paths.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "LogManager.h"
#include "SpriteFileCheck.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchDirectory;

void removeScratchDirectory() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(scratchDirectory, ignored);
}

// Every input is written to a file, so the fuzzer works in a directory of its own. The log is
// written in full (its messages quote the input) but thrown away: a million runs would fill the
// disk.
void enterScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    scratchDirectory = pattern;
    fs::current_path(scratchDirectory);
    std::atexit(removeScratchDirectory);
    std::error_code ignored;
    fs::create_symlink("/dev/null", qv::logFileName, ignored);
    qv::LogManager::getInstance().startUp();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvfuzz::SpriteFileOutcome outcome;
    if (qvfuzz::checkSpriteFile(data, size, &outcome) != 0) {
        std::fprintf(stderr, "sprite reader: %s\n", outcome.problem.c_str());
        std::abort();
    }
    return 0;
}
