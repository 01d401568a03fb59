// Our batched drawing against a peer character-grid library (libtcod, its OpenGL 2 renderer) on the
// densest screen the game can show: the full 71 x 61 grid, a glyph on an opaque tile in every cell,
// everything changed every frame, the same font at 7 x 15 cells. Both run one after the other in
// this process under the same display, each in its own window that is closed before the other
// opens, and the ratio ours / peer closes the output.
//   scripts/with-display build/run/PeerDrawBench
#include <benchmark/benchmark.h>
#include <libtcod.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CpuTimeReporter.h"
#include "Frame.h"
#include "GraphicsManager.h"

// Last: its macros (None, Status...) would break the C++ headers above.
#include <X11/Xlib.h>

namespace {

constexpr int columns = 71;
constexpr int rows = 61;
constexpr int cellWidth = 7;
constexpr int cellHeight = 15;
// Distinct screens shown in turn, so that no frame repeats its predecessor in any cell.
constexpr int screenCount = 16;
constexpr int framesMeasured = 300;
const char* const fontFile = "qv-font.ttf";

// One screen as both sides take it: printable characters, foreground and opaque background
// colour codes per cell, row by row.
struct Screen {
    std::string characters;
    std::string foreground;
    std::string background;
};

std::vector<Screen> changingScreens() {
    std::uint32_t seed = 2024;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    std::vector<Screen> screens(screenCount);
    for (Screen& screen : screens) {
        for (int i = 0; i < columns * rows; ++i) {
            screen.characters.push_back(static_cast<char>('!' + next(94)));
            screen.foreground.push_back(qv::colorToDigit(next(8)));
            screen.background.push_back(qv::colorToDigit(next(8)));
        }
    }
    return screens;
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = changingScreens();
    return all;
}

TCOD_ColorRGBA peerColor(char digit) {
    const sf::Color color = qv::toSfmlColor(qv::digitToColor(digit));
    return TCOD_ColorRGBA{color.r, color.g, color.b, color.a};
}

void fillConsole(TCOD_Console& console, const Screen& screen) {
    for (int i = 0; i < columns * rows; ++i) {
        TCOD_ConsoleTile& tile = console.tiles[i];
        tile.ch = static_cast<unsigned char>(screen.characters[i]);
        tile.fg = peerColor(screen.foreground[i]);
        tile.bg = peerColor(screen.background[i]);
    }
}

// libtcod's OpenGL 2 renderer: the console is filled from the screen and presented, per frame.
void peerFrames(benchmark::State& state) {
    TCOD_Tileset* const tileset = TCOD_load_truetype_font_(fontFile, cellWidth, cellHeight);
    if (tileset == nullptr) {
        state.SkipWithError(TCOD_get_error());
        return;
    }
    TCOD_ContextParams params{};
    params.tcod_version = TCOD_COMPILEDVERSION;
    params.columns = columns;
    params.rows = rows;
    params.renderer_type = TCOD_RENDERER_OPENGL2;
    params.tileset = tileset;
    params.vsync = 0;
    params.window_title = "PeerDrawBench: peer";
    TCOD_Context* context = nullptr;
    TCOD_Console* const console = TCOD_console_new(columns, rows);
    if (console == nullptr || TCOD_context_new(&params, &context) != TCOD_E_OK) {
        state.SkipWithError(TCOD_get_error());
    } else if (TCOD_context_get_renderer_type(context) != TCOD_RENDERER_OPENGL2) {
        // The library falls back to another renderer when OpenGL 2 fails: not the peer we mean.
        state.SkipWithError("libtcod could not start its OpenGL 2 renderer");
        TCOD_context_delete(context);
    } else {
        qvbench::measureFrames(state, [context, console](int frame) {
            fillConsole(*console, screens()[frame % screenCount]);
            TCOD_context_present(context, console, nullptr);
        });
        TCOD_context_delete(context);
    }
    TCOD_console_delete(console);
    TCOD_tileset_delete(tileset);
}

// Our engine's batched path: every frame is drawn as one sprite frame covering the grid.
void ourFrames(benchmark::State& state) {
    std::vector<qv::Frame> frames;
    for (const Screen& screen : screens()) {
        frames.emplace_back(columns, rows, screen.characters, screen.foreground, screen.background);
    }
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(columns * cellWidth);
    graphics.setHeightPixels(rows * cellHeight);
    graphics.setDrawMode(qv::DrawMode::batched);
    if (graphics.startUp() != 0) {
        state.SkipWithError("no window or no qv-font.ttf beside the bench");
        return;
    }
    qvbench::measureFrames(state, [&graphics, &frames](int frame) {
        graphics.drawSpriteFrame(0, 0, frames[frame % screenCount], false);
        graphics.presentFrame();
    });
    graphics.shutDown();
}

// A fixed count runs each side exactly once, so each window opens and closes once.
BENCHMARK(peerFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(framesMeasured);
BENCHMARK(ourFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(framesMeasured);

// Prints the usual table, then ours against the peer by wall and by processor time.
class RatioReporter : public qvbench::CpuTimeReporter {
public:
    void printRatio() const {
        const Result* const peer = find("peerFrames");
        const Result* const ours = find("ourFrames");
        if (peer == nullptr || ours == nullptr) {
            std::printf("no ratio: a side did not run\n");
            return;
        }
        std::printf("dense changing frame: ours %.2f ms (cpu %.2f), peer %.2f ms (cpu %.2f): ours / peer "
                    "%.2f (cpu %.2f)\n",
                    ours->wall, ours->cpu, peer->wall, peer->cpu, ours->wall / peer->wall, ours->cpu / peer->cpu);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The font lies beside the executable.
    std::filesystem::current_path(std::filesystem::absolute(argv[0]).parent_path());
    benchmark::Initialize(&argc, argv);
    // An X server left without clients resets, and a window opened meanwhile fails: this
    // connection keeps the display alive between closing one side's window and opening the other's.
    Display* const keepAlive = XOpenDisplay(nullptr);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    if (keepAlive != nullptr) {
        XCloseDisplay(keepAlive);
    }
    benchmark::Shutdown();
    return 0;
}
