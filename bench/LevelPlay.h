#pragma once

// A campaign level won by the autopilot without a window, as LevelBench measures it; ReplayBench
// sets checking a replay beside it. Only the game's own loop step is timed (input, step event,
// world update, drawing without a window); the autopilot's thinking between steps is reported
// apart. x_real_time counts wall-clock time, x_real_time_cpu this thread's processor time, which
// other programs on a busy machine do not inflate.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>

#include <qv/core/Constants.h>

#include "Autopilot.h"
#include "OutcomeRecorder.h"
#include "Simulation.h"

namespace qvbench {

using Clock = std::chrono::steady_clock;

constexpr double realTimeStepsPerSecond = 1000.0 / qv::frameTimeMs;
// Far more than any level takes the autopilot.
constexpr int stepBudget = 20000;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// This thread's processor time: unlike the wall clock, blind to other programs on a busy machine.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One iteration is one level, won from its first step; loading the game's data is not timed.
inline void playLevel(benchmark::State& state, int level) {
    long long steps = 0;
    double stepSeconds = 0.0;
    double stepCpuSeconds = 0.0;
    double pilotSeconds = 0.0;
    for (auto _ : state) {
        std::srand(1);
        Simulation simulation;
        Autopilot pilot;
        simulation.startLevel(level);
        double iterationSeconds = 0.0;
        for (int step = 0; step < stepBudget && simulation.getOutcome().getReportCount() == 0; ++step) {
            const Clock::time_point thinking = Clock::now();
            pilot.control(simulation.getInput());
            const Clock::time_point stepping = Clock::now();
            const double cpuBefore = threadCpuSeconds();
            simulation.step();
            stepCpuSeconds += threadCpuSeconds() - cpuBefore;
            pilotSeconds += std::chrono::duration<double>(stepping - thinking).count();
            iterationSeconds += secondsSince(stepping);
            ++steps;
        }
        if (!simulation.getOutcome().wasCompleted()) {
            state.SkipWithError("the autopilot did not win the level");
        }
        stepSeconds += iterationSeconds;
        state.SetIterationTime(iterationSeconds);
    }
    const double stepsPerSecond = static_cast<double>(steps) / stepSeconds;
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["steps_per_s"] = stepsPerSecond;
    state.counters["x_real_time"] = stepsPerSecond / realTimeStepsPerSecond;
    state.counters["x_real_time_cpu"] = static_cast<double>(steps) / stepCpuSeconds / realTimeStepsPerSecond;
    state.counters["step_us"] = 1e6 / stepsPerSecond;
    state.counters["pilot_us"] = 1e6 * pilotSeconds / static_cast<double>(steps);
}

} // namespace qvbench
