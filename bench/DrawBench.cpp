// Cost of one full-screen frame of the game's 71 x 61 grid, drawn cell by cell and batched, and
// how many times faster the batch is. Needs a display: scripts/with-display build/run/DrawBench
//
// Two screens: "dense" puts a glyph on an opaque tile in every cell (the worst case for the batch,
// which can skip nothing), "sprites" fills the screen with the game's own sprite frames side by
// side. Besides wall time each run reports the process's CPU time per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/Frame.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/WorldManager.h>

#include "CpuTimeReporter.h"

namespace {

constexpr int columns = 71;
constexpr int rows = 61;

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
    qvbench::measureFrames(state, [&graphics, &screen](int) {
        for (const PlacedFrame& placed : screen) {
            graphics.drawSpriteFrame(placed.x, placed.y, placed.frame, false);
        }
        graphics.drawText(columns / 2, 1, "Score: 1234", qv::ALIGN_CENTER, qv::BLACK);
        graphics.presentFrame();
    });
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
class RatioReporter : public qvbench::CpuTimeReporter {
public:
    void printRatios() const {
        for (const char* screen : {"dense", "sprites"}) {
            const Result* const perCell = find(std::string("perCell_") + screen);
            const Result* const batched = find(std::string("batched_") + screen);
            if (perCell == nullptr || batched == nullptr) {
                continue;
            }
            std::printf("%-8s frame: per cell %.1f ms (cpu %.1f), batched %.1f ms (cpu %.1f): batched %.1fx "
                        "faster (cpu %.1fx)\n",
                        screen, perCell->wall, perCell->cpu, batched->wall, batched->cpu,
                        perCell->wall / batched->wall, perCell->cpu / batched->cpu);
        }
    }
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
