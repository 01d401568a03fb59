// The libFuzzer target of one reader (FuzzReaders), named by QV_FUZZ_READER when it is built. Built
// only by a clang build with QV_FUZZ=ON; see scripts/fuzz. It changes into a scratch directory
// before reading its corpus: give it absolute paths.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <qv/core/LogManager.h>

#include "FuzzReaders.h"
#include "ScratchDirectory.h"

#ifndef QV_FUZZ_READER
#error "QV_FUZZ_READER names the reader this fuzzer feeds"
#endif

namespace {

const qvfuzz::FuzzReader* reader = nullptr;

// The sprite reader takes its input from a file, so the fuzzer works in a directory of its own,
// removed at exit. The log is written in full (its messages quote the input) to standard error:
// the log refuses a link to /dev/null, and a file would fill the disk over a million runs.
// scripts/fuzz closes the target's standard error (libFuzzer keeps its own and the sanitizers').
void enterScratchDirectory() {
    static ScratchDirectory scratch({}, "quorvel-fuzz");
    if (!scratch.isReady()) {
        std::perror("scratch directory");
        std::abort();
    }
    qv::LogManager& log = qv::LogManager::getInstance();
    log.setFileName("");
    log.startUp();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reader = qvfuzz::FuzzReaders::find(QV_FUZZ_READER);
    if (reader == nullptr) {
        std::fprintf(stderr, "no reader is called %s\n", QV_FUZZ_READER);
        std::abort();
    }
    enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = reader->check(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s reader: %s\n", reader->name, problem.c_str());
        std::abort();
    }
    return 0;
}
