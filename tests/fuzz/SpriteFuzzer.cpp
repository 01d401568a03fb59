// libFuzzer target for the sprite file reader. Built only by a clang build with QV_FUZZ=ON; see
// scripts/fuzz. It changes into a scratch directory before reading its corpus: give it absolute
// paths.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <qv/core/LogManager.h>

#include "ScratchDirectory.h"
#include "SpriteFileCheck.h"

namespace {

// Every input is written to a file, so the fuzzer works in a directory of its own, removed at exit.
// The log is written in full (its messages quote the input) but thrown away: a million runs would
// fill the disk.
void enterScratchDirectory() {
    static ScratchDirectory scratch({}, "quorvel-fuzz");
    if (!scratch.isReady()) {
        std::perror("scratch directory");
        std::abort();
    }
    std::error_code ignored;
    std::filesystem::create_symlink("/dev/null", qv::logFileName, ignored);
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
