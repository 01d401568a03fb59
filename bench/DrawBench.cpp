// Cost of one full-screen frame of the game's 71 x 61 grid, drawn cell by cell and batched, and
// how many times faster the batch is. Needs a display: scripts/with-display build/run/DrawBench
//
// Two screens: "dense" puts a glyph on an opaque tile in every cell (the worst case for the batch,
// which can skip nothing), "sprites" fills the screen with the game's own sprite frames side by
// side. Besides wall time each run reports the process's CPU time per frame, which counts the
// software rasteriser's threads too and is steadier than wall time on a busy machine.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Frame.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"

namespace {

constexpr int columns = 71;
constexpr int rows = 61;

double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval& user = usage.ru_utime;
    const timeval& system = usage.ru_stime;
    return (user.tv_sec + system.tv_sec) * 1000.0 + (user.tv_usec + system.tv_usec) / 1000.0;
}

struct PlacedFrame {
    qv::Frame frame;
    int x;
    int y;
};

using Screen = std::vector<PlacedFrame>;

// Printable characters in every colour, a quarter of the tiles see-through.
Screen denseScreen() {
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
    return {PlacedFrame{qv::Frame(columns, rows, characters, foreground, background), 0, 0}};
}

// The game's sprite frames packed in rows until the screen is full.
Screen spriteScreen() {
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    resources.startUp();
    std::vector<qv::Frame> frames;
    for (const auto& entry : std::filesystem::directory_iterator("sprites")) {
        const std::string label = entry.path().filename().string();
        if (label.find("title") == std::string::npos &&
            resources.loadSprite(entry.path().string(), label) == 0) {
            const qv::Sprite* const sprite = resources.findSprite(label);
            for (int i = 0; i < sprite->getFrameCount(); ++i) {
                frames.push_back(sprite->frameAt(i));
            }
        }
    }
    Screen screen;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (size_t i = 0; !frames.empty() && y < rows; ++i) {
        const qv::Frame& frame = frames[i % frames.size()];
        if (x + frame.getWidth() > columns) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
            continue;
        }
        screen.push_back(PlacedFrame{frame, x, y});
        x += frame.getWidth();
        rowHeight = std::max(rowHeight, frame.getHeight());
    }
    resources.shutDown();
    return screen;
}

const Screen& screenNamed(const std::string& name) {
    static const std::map<std::string, Screen> screens = {{"dense", denseScreen()},
                                                          {"sprites", spriteScreen()}};
    return screens.at(name);
}

// Draws and presents whole frames: what a game step pays for its picture.
void drawFrames(benchmark::State& state, qv::DrawMode mode, const std::string& screenName) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setDrawMode(mode);
    const Screen& screen = screenNamed(screenName);
    const auto drawScreen = [&graphics, &screen] {
        for (const PlacedFrame& placed : screen) {
            graphics.drawSpriteFrame(placed.x, placed.y, placed.frame, false);
        }
        graphics.drawText(columns / 2, 1, "Score: 1234", qv::ALIGN_CENTER, qv::BLACK);
        graphics.presentFrame();
    };
    // The software rasteriser compiles its shaders on first use; that is not a frame's cost.
    drawScreen();
    const double cpuStart = processCpuMilliseconds();
    for (auto _ : state) {
        drawScreen();
    }
    state.counters["cpu_ms"] =
        (processCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(drawFrames, perCell_dense, qv::DrawMode::perCell, std::string("dense"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(drawFrames, batched_dense, qv::DrawMode::batched, std::string("dense"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(drawFrames, perCell_sprites, qv::DrawMode::perCell, std::string("sprites"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(drawFrames, batched_sprites, qv::DrawMode::batched, std::string("sprites"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Prints the usual table, then per screen how many times faster the batch was.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const auto cpu = run.counters.find("cpu_ms");
                m_results[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                                   cpu != run.counters.end() ? cpu->second.value : 0.0};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const char* screen : {"dense", "sprites"}) {
            const auto perCell = find(std::string("perCell_") + screen);
            const auto batched = find(std::string("batched_") + screen);
            if (perCell == m_results.end() || batched == m_results.end()) {
                continue;
            }
            std::printf("%-8s frame: per cell %.1f ms (cpu %.1f), batched %.1f ms (cpu %.1f): batched %.1fx "
                        "faster (cpu %.1fx)\n",
                        screen, perCell->second.wall, perCell->second.cpu, batched->second.wall,
                        batched->second.cpu, perCell->second.wall / batched->second.wall,
                        perCell->second.cpu / batched->second.cpu);
        }
    }

private:
    struct Result {
        double wall;
        double cpu;
    };

    // The result whose benchmark name contains part.
    std::map<std::string, Result>::const_iterator find(const std::string& part) const {
        for (auto result = m_results.begin(); result != m_results.end(); ++result) {
            if (result->first.find(part) != std::string::npos) {
                return result;
            }
        }
        return m_results.end();
    }

    std::map<std::string, Result> m_results;
};

} // namespace

int main(int argc, char** argv) {
    // The font and the sprites lie beside the executable.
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
    reporter.printRatios();
    graphics.shutDown();
    benchmark::Shutdown();
    return 0;
}
