// Cost of one full-screen frame of the game's 71 x 61 grid, drawn cell by cell and batched, and
// how many times faster the batch is. Needs a display: scripts/with-display build/run/DrawBench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Frame.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "WorldManager.h"

namespace {

constexpr int columns = 71;
constexpr int rows = 61;

// A screen full of sprite cells: printable characters in every colour, a quarter of the tiles
// see-through, as a busy moment of the game looks.
qv::Frame makeScreen() {
    std::string characters;
    std::string foreground;
    std::string background;
    std::uint32_t seed = 2024;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    for (int i = 0; i < columns * rows; ++i) {
        characters.push_back(static_cast<char>('!' + next(94)));
        foreground.push_back(qv::colorToDigit(next(8)));
        background.push_back(next(4) == 0 ? qv::colorToDigit(qv::TRANSPARENT) : qv::colorToDigit(next(10)));
    }
    return qv::Frame(columns, rows, characters, foreground, background);
}

// Draws and presents whole frames: what a game step pays for its picture.
void drawFrames(benchmark::State& state, qv::DrawMode mode) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setDrawMode(mode);
    const qv::Frame screen = makeScreen();
    for (auto _ : state) {
        graphics.drawSpriteFrame(0, 0, screen, false);
        graphics.drawText(columns / 2, 1, "Score: 1234", qv::ALIGN_CENTER, qv::BLACK);
        graphics.presentFrame();
    }
    state.counters["cells"] = columns * rows;
}

void BM_FramePerCell(benchmark::State& state) {
    drawFrames(state, qv::DrawMode::perCell);
}

void BM_FrameBatched(benchmark::State& state) {
    drawFrames(state, qv::DrawMode::batched);
}

BENCHMARK(BM_FramePerCell)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FrameBatched)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Prints the usual table and keeps each benchmark's time per frame for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.error_occurred == false) {
                m_milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio() const {
        const auto perCell = m_milliseconds.find("BM_FramePerCell");
        const auto batched = m_milliseconds.find("BM_FrameBatched");
        if (perCell == m_milliseconds.end() || batched == m_milliseconds.end() || batched->second <= 0.0) {
            return;
        }
        std::printf("Full %d x %d frame: per cell %.2f ms, batched %.2f ms: batched is %.1f times faster\n",
                    columns, rows, perCell->second, batched->second, perCell->second / batched->second);
    }

private:
    std::map<std::string, double> m_milliseconds;
};

} // namespace

int main(int argc, char** argv) {
    // The font lies beside the executable.
    std::filesystem::current_path(std::filesystem::absolute(argv[0]).parent_path());
    benchmark::Initialize(&argc, argv);
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(497);
    graphics.setHeightPixels(915);
    if (graphics.startUp() != 0) {
        std::fprintf(stderr,
                     "DrawBench needs a display and qv-font.ttf beside it; try scripts/with-display\n");
        return 1;
    }
    graphics.setBackgroundColor(sf::Color::Yellow);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    graphics.shutDown();
    benchmark::Shutdown();
    return 0;
}
