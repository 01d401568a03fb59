#pragma once

// The main of the benchmarks that play the real game: they load the game's data from beside the
// executable, and work in a scratch directory so their logs never land beside the game.
#include <benchmark/benchmark.h>

#include "ScratchDirectory.h"

namespace qvbench {

inline int runInScratchDirectory(int argc, char** argv) {
    const ScratchDirectory scratch(ScratchDirectory::programDirectory(argv[0]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qvbench
