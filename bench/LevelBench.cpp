// Headless speed of each campaign level as the autopilot plays it from start to victory: game
// steps per second against real time, which is one step every 33 ms (30.3 per second). Goal: at
// least 200 times real time. What is timed: see LevelPlay.h.
//   build/run/LevelBench
#include <benchmark/benchmark.h>

#include "LevelPlay.h"
#include "ScratchBenchmarkMain.h"

namespace {

using qvbench::playLevel;

BENCHMARK_CAPTURE(playLevel, Vietnam, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(playLevel, Russia, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(playLevel, TheUnitedStatesOfAmerica, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return qvbench::runInScratchDirectory(argc, argv);
}
