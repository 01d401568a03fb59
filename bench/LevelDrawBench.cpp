// What drawing the game's busiest pictures costs in a real window, against the 33 ms a step may
// take. Goal: at most 25 % of it. The title screen is one picture; for each level the picture is
// the step at which the autopilot's game (seed 1) shows the most objects, found by playing the
// level once without a window and then again, to that step, in the window. One iteration draws
// every object into the window and presents the frame, as a loop step does; a fixed number of
// iterations keeps each picture to one replay.
//   scripts/with-display build/run/LevelDrawBench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include <qv/core/Constants.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/world/WorldManager.h>

#include "Autopilot.h"
#include "CpuTimeReporter.h"
#include "OutcomeRecorder.h"
#include "ScratchBenchmarkMain.h"
#include "Simulation.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned seed = 1;
constexpr int stepBudget = 20000;

int objectsInView() {
    const qv::WorldManager& world = qv::WorldManager::getInstance();
    const qv::Box view = world.getViewBox();
    int count = 0;
    for (const qv::Object* object : world.objects()) {
        count += qv::boxesOverlap(qv::worldBoxOf(object), view) ? 1 : 0;
    }
    return count;
}

// Plays level by the autopilot without a window: the step after which the view held the most.
int busiestStep(int level) {
    static std::map<int, int> found;
    if (found.count(level) != 0) {
        return found[level];
    }
    std::srand(seed);
    Simulation simulation;
    Autopilot pilot;
    simulation.setPilot(&pilot);
    simulation.startLevel(level);
    int busiest = 0;
    int most = -1;
    for (int step = 1; step <= stepBudget && simulation.getOutcome().getReportCount() == 0; ++step) {
        simulation.step();
        const int count = objectsInView();
        if (count > most) {
            most = count;
            busiest = step;
        }
    }
    found[level] = busiest;
    return busiest;
}

// Draws the world as it stands, over and over, into the window.
void drawRepeatedly(benchmark::State& state) {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    // The software rasteriser compiles its shaders on first use, and the composed path learns the
    // batch's pixels at the first frame it takes (a still screen's second): not a step's cost.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        world.drawAll();
        graphics.presentFrame();
    }
    const Clock::time_point start = Clock::now();
    const double cpuStart = qvbench::processCpuMilliseconds();
    for (auto _ : state) {
        world.drawAll();
        graphics.presentFrame();
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    // Processor time counts the software rasteriser's threads too, and suffers less from a busy machine.
    state.counters["cpu_ms"] = (qvbench::processCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
    state.counters["objects_in_view"] = objectsInView();
    state.counters["draw_ms"] = milliseconds;
    state.counters["budget_pct"] = 100.0 * milliseconds / qv::frameTimeMs;
}

void drawTitleScreen(benchmark::State& state) {
    Simulation simulation(Simulation::Display::window);
    if (simulation.getStatus() != 0) {
        state.SkipWithError("no window: run under a display (scripts/with-display)");
        return;
    }
    simulation.startGame();
    simulation.step();
    drawRepeatedly(state);
}

void drawBusiestStep(benchmark::State& state, int level) {
    const int target = busiestStep(level);
    std::srand(seed);
    Simulation simulation(Simulation::Display::window);
    if (simulation.getStatus() != 0) {
        state.SkipWithError("no window: run under a display (scripts/with-display)");
        return;
    }
    Autopilot pilot;
    simulation.setPilot(&pilot);
    simulation.startLevel(level);
    for (int step = 0; step < target; ++step) {
        simulation.step();
    }
    state.counters["step"] = target;
    drawRepeatedly(state);
}

BENCHMARK(drawTitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(drawBusiestStep, Vietnam, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(drawBusiestStep, Russia, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(drawBusiestStep, TheUnitedStatesOfAmerica, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    return qvbench::runInScratchDirectory(argc, argv);
}
