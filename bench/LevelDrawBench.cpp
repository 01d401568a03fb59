// What drawing the game's busiest pictures costs in a real window, against the 33 ms a step may
// take. Goal: at most 25 % of it. The title screen is one picture; for each level the picture is
// the step at which the autopilot's game (seed 1) shows the most objects, found by playing the
// level once without a window and then again, to that step, in the window. One iteration draws
// every object into the window and presents the frame, as a loop step does; a fixed number of
// iterations keeps each picture to one replay. Each picture is drawn in windows of three sizes,
// which draw the grid with cells of 7 x 15 (the picture's own), 5 x 11 (a 768-pixel laptop's
// window) and 8 x 17 (fullscreen at 1080): cpu_ns_per_pixel compares them per pixel drawn. First, at
// each size, the floor: the window presenting frames with nothing drawn.
//   scripts/with-display build/run/LevelDrawBench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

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

// The window's sizes for the cells measured: the grid's picture drawn with each cell fills it.
struct CellWindow {
    int cellWidth;
    int cellHeight;
};

constexpr CellWindow ownCell{7, 15};
constexpr CellWindow laptopCell{5, 11};
constexpr CellWindow fullscreenCell{8, 17};

// Resizes the window to hold the grid drawn with the cell exactly; false when the window takes
// another cell for that size.
bool fitWindowTo(CellWindow cell) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    sf::RenderWindow& window = *graphics.getWindow();
    const sf::Vector2u size(static_cast<unsigned>(graphics.getColumns() * cell.cellWidth),
                            static_cast<unsigned>(graphics.getRows() * cell.cellHeight));
    window.setSize(size);
    for (int tries = 0; tries < 100 && window.getSize() != size; ++tries) {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        sf::sleep(sf::milliseconds(10));
    }
    graphics.presentFrame();
    const sf::Vector2i drawn = graphics.getGameWindow().getDrawnCell();
    const bool own = cell.cellWidth * graphics.getColumns() == graphics.getWidthPixels() &&
                     cell.cellHeight * graphics.getRows() == graphics.getHeightPixels();
    return window.getSize() == size &&
           (own ? drawn == sf::Vector2i() : drawn == sf::Vector2i(cell.cellWidth, cell.cellHeight));
}

// Draws the world as it stands, over and over, into the window, with the grid drawn with the cell;
// or, without the world, presents the frame with nothing drawn on it.
void drawRepeatedly(benchmark::State& state, CellWindow cell, bool withWorld = true) {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    if (!fitWindowTo(cell)) {
        state.SkipWithError("the window did not take the size that draws the grid with the cell");
        return;
    }
    // The software rasteriser compiles its shaders on first use, and the composed path learns the
    // batch's pixels at the first frame it takes (a still screen's second): not a step's cost.
    const auto drawFrame = [&world, &graphics, withWorld] {
        if (withWorld) {
            world.drawAll();
        }
        graphics.presentFrame();
    };
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        drawFrame();
    }
    const Clock::time_point start = Clock::now();
    const double cpuStart = qvbench::processCpuMilliseconds();
    for (auto _ : state) {
        drawFrame();
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    // Processor time counts the software rasteriser's threads too, and suffers less from a busy machine.
    const double cpuMilliseconds =
        (qvbench::processCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
    const double pixels = static_cast<double>(graphics.getColumns() * cell.cellWidth) *
                          static_cast<double>(graphics.getRows() * cell.cellHeight);
    state.counters["cpu_ms"] = cpuMilliseconds;
    state.counters["cpu_ns_per_pixel"] = cpuMilliseconds * 1.0e6 / pixels;
    state.counters["objects_in_view"] = objectsInView();
    state.counters["draw_ms"] = milliseconds;
    state.counters["budget_pct"] = 100.0 * milliseconds / qv::frameTimeMs;
}

// False, the benchmark skipped with the reason, when the simulation could not open its window.
bool hasWindow(const Simulation& simulation, benchmark::State& state) {
    if (simulation.getStatus() != 0) {
        state.SkipWithError("no window: run under a display (scripts/with-display)");
        return false;
    }
    return true;
}

// The floor every frame of the size stands on: the game's window cleared to the field's colour and
// presented, nothing drawn. What a picture costs above it is the engine's drawing.
void presentEmptyFrame(benchmark::State& state, CellWindow cell) {
    Simulation simulation(Simulation::Display::window);
    if (!hasWindow(simulation, state)) {
        return;
    }
    simulation.startGame();
    drawRepeatedly(state, cell, false);
}

void drawTitleScreen(benchmark::State& state, CellWindow cell) {
    Simulation simulation(Simulation::Display::window);
    if (!hasWindow(simulation, state)) {
        return;
    }
    simulation.startGame();
    simulation.step();
    drawRepeatedly(state, cell);
}

void drawBusiestStep(benchmark::State& state, int level, CellWindow cell) {
    const int target = busiestStep(level);
    std::srand(seed);
    Simulation simulation(Simulation::Display::window);
    if (!hasWindow(simulation, state)) {
        return;
    }
    Autopilot pilot;
    simulation.setPilot(&pilot);
    simulation.startLevel(level);
    for (int step = 0; step < target; ++step) {
        simulation.step();
    }
    state.counters["step"] = target;
    drawRepeatedly(state, cell);
}

// The three sizes of one picture one after the other, so that their figures share the machine's load.
template <typename Draw> void registerAtThreeCells(const std::string& name, Draw draw) {
    const std::pair<const char*, CellWindow> cells[] = {
        {"7x15", ownCell}, {"5x11", laptopCell}, {"8x17", fullscreenCell}};
    for (const auto& cell : cells) {
        const CellWindow window = cell.second;
        benchmark::RegisterBenchmark((name + "/" + cell.first).c_str(),
                                     [draw, window](benchmark::State& state) { draw(state, window); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(300);
    }
}

void registerBenchmarks() {
    registerAtThreeCells("presentEmptyFrame", presentEmptyFrame);
    registerAtThreeCells("drawTitleScreen", drawTitleScreen);
    const std::pair<const char*, int> levels[] = {
        {"Vietnam", 1}, {"Russia", 2}, {"TheUnitedStatesOfAmerica", 3}};
    for (const auto& level : levels) {
        const int number = level.second;
        registerAtThreeCells(
            std::string("drawBusiestStep/") + level.first,
            [number](benchmark::State& state, CellWindow cell) { drawBusiestStep(state, number, cell); });
    }
}

} // namespace

int main(int argc, char** argv) {
    registerBenchmarks();
    return qvbench::runInScratchDirectory(argc, argv);
}
