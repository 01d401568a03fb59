// Our drawing against a peer character-grid library (libtcod, its OpenGL 2 renderer) on the
// densest screens the game can show: the full 71 x 61 grid, a glyph on a tile in every cell,
// everything changed every frame, the same font at 7 x 15 cells. The screens: plain (opaque
// tiles); see-through (a quarter of the tiles); text (a line of text over the grid); sprites
// (small sprites overlapping each other over the grid); and the plain screen in a window at twice
// the picture's size. Our side draws through the engine's public calls; the peer's console gets
// the same final cells (it keeps one glyph per cell, so overdraw is settled before it draws).
// Each pair runs one after the other in this process under the same display, each in its own
// window that is closed before the other opens, and ours / peer per screen closes the output.
// Beside them, ours alone, the floors a frame of ours stands on: a bare window of each size that
// only clears and presents, and the plain screen held still (the picture composed once, then only
// copied into the buffer and presented, frame after frame).
//   scripts/with-display build/run/PeerDrawBench   (the 2x window wants a screen of 1000 x 1850)
#include <benchmark/benchmark.h>
#include <libtcod.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/Frame.h>

#include "CpuTimeReporter.h"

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

enum class Kind { plain, seeThrough, text, sprites, doubled, bare, bareDoubled, still };

// A sprite drawn over the grid, and a line of text.
struct Overlay {
    int x;
    int y;
    qv::Frame frame;
};

struct Line {
    int x;
    int y;
    std::string text;
    int color;
};

// One screen as both sides take it: printable characters, foreground and background colour codes
// per cell, row by row (background 8: see-through); then sprites and text over it.
struct Screen {
    std::string characters;
    std::string foreground;
    std::string background;
    std::vector<Overlay> sprites;
    std::vector<Line> lines;
};

std::uint32_t s_seed = 2024;
int next(std::uint32_t range) {
    s_seed = s_seed * 1103515245u + 12345u;
    return static_cast<int>((s_seed >> 16) % range);
}

qv::Frame randomSprite() {
    const int width = 3 + next(6);
    const int height = 2 + next(4);
    std::string characters;
    std::string foreground;
    std::string background;
    for (int i = 0; i < width * height; ++i) {
        characters.push_back(static_cast<char>('!' + next(94)));
        foreground.push_back(qv::colorToDigit(next(8)));
        background.push_back(next(4) == 0 ? '8' : qv::colorToDigit(next(8)));
    }
    return qv::Frame(width, height, characters, foreground, background);
}

std::vector<Screen> changingScreens(Kind kind) {
    s_seed = 2024 + static_cast<std::uint32_t>(kind);
    std::vector<Screen> screens(screenCount);
    for (Screen& screen : screens) {
        for (int i = 0; i < columns * rows; ++i) {
            screen.characters.push_back(static_cast<char>('!' + next(94)));
            screen.foreground.push_back(qv::colorToDigit(next(8)));
            const bool seeThrough = kind == Kind::seeThrough && next(4) == 0;
            screen.background.push_back(seeThrough ? '8' : qv::colorToDigit(next(8)));
        }
        if (kind == Kind::text) {
            screen.lines.push_back(Line{columns / 2, rows / 2, "PRESS ENTER TO START - LEVEL 1: VIETNAM", next(8)});
        }
        for (int i = 0; kind == Kind::sprites && i < 60; ++i) {
            screen.sprites.push_back(Overlay{next(columns), next(rows), randomSprite()});
        }
    }
    return screens;
}

const std::vector<Screen>& screens(Kind kind) {
    static std::map<Kind, std::vector<Screen>> all;
    if (all.count(kind) == 0) {
        all[kind] = changingScreens(kind);
    }
    return all[kind];
}

TCOD_ColorRGBA peerColor(char digit) {
    const sf::Color color = qv::toSfmlColor(qv::digitToColor(digit));
    return TCOD_ColorRGBA{color.r, color.g, color.b, color.a};
}

// A see-through tile shows the clear colour, black, under its glyph.
TCOD_ColorRGBA peerBackground(char digit) {
    return digit == '8' ? TCOD_ColorRGBA{0, 0, 0, 255} : peerColor(digit);
}

void setPeerCell(TCOD_Console& console, int x, int y, char ch, char foreground, char background) {
    if (x < 0 || y < 0 || x >= columns || y >= rows) {
        return;
    }
    TCOD_ConsoleTile& tile = console.tiles[y * columns + x];
    tile.ch = static_cast<unsigned char>(ch);
    tile.fg = peerColor(foreground);
    if (background != '8') {
        tile.bg = peerBackground(background);
    }
}

void fillConsole(TCOD_Console& console, const Screen& screen) {
    for (int i = 0; i < columns * rows; ++i) {
        TCOD_ConsoleTile& tile = console.tiles[i];
        tile.ch = static_cast<unsigned char>(screen.characters[i]);
        tile.fg = peerColor(screen.foreground[i]);
        tile.bg = peerBackground(screen.background[i]);
    }
    for (const Overlay& sprite : screen.sprites) {
        const qv::Frame& frame = sprite.frame;
        for (int i = 0; i < frame.getWidth() * frame.getHeight(); ++i) {
            setPeerCell(console, sprite.x + i % frame.getWidth(), sprite.y + i / frame.getWidth(),
                        frame.getCharacters()[static_cast<size_t>(i)],
                        frame.getForegroundDigits()[static_cast<size_t>(i)],
                        frame.getBackgroundDigits()[static_cast<size_t>(i)]);
        }
    }
    for (const Line& line : screen.lines) {
        const int start = line.x - static_cast<int>(line.text.size()) / 2;
        for (size_t i = 0; i < line.text.size(); ++i) {
            setPeerCell(console, start + static_cast<int>(i), line.y, line.text[i], qv::colorToDigit(line.color), '8');
        }
    }
}

int windowScale(Kind kind) {
    return kind == Kind::doubled || kind == Kind::bareDoubled ? 2 : 1;
}

// libtcod's OpenGL 2 renderer: the console is filled from the screen and presented, per frame.
void peerFrames(benchmark::State& state, Kind kind) {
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
    params.pixel_width = columns * cellWidth * windowScale(kind);
    params.pixel_height = rows * cellHeight * windowScale(kind);
    TCOD_Context* context = nullptr;
    TCOD_Console* const console = TCOD_console_new(columns, rows);
    if (console == nullptr || TCOD_context_new(&params, &context) != TCOD_E_OK) {
        state.SkipWithError(TCOD_get_error());
    } else if (TCOD_context_get_renderer_type(context) != TCOD_RENDERER_OPENGL2) {
        // The library falls back to another renderer when OpenGL 2 fails: not the peer we mean.
        state.SkipWithError("libtcod could not start its OpenGL 2 renderer");
        TCOD_context_delete(context);
    } else {
        qvbench::measureFrames(state, [context, console, kind](int frame) {
            fillConsole(*console, screens(kind)[frame % screenCount]);
            TCOD_context_present(context, console, nullptr);
        });
        TCOD_context_delete(context);
    }
    TCOD_console_delete(console);
    TCOD_tileset_delete(tileset);
}

// Our engine: every frame is drawn as one sprite frame covering the grid, then the sprites and the
// text over it; the composed picture painted in this many bands of rows (threads).
void ourFrames(benchmark::State& state, Kind kind, int bands = 2) {
    std::vector<qv::Frame> frames;
    for (const Screen& screen : screens(kind)) {
        frames.emplace_back(columns, rows, screen.characters, screen.foreground, screen.background);
    }
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(columns * cellWidth);
    graphics.setHeightPixels(rows * cellHeight);
    graphics.setDrawMode(qv::DrawMode::batched);
    graphics.setComposedBands(bands);
    if (graphics.startUp() != 0) {
        state.SkipWithError("no window or no qv-font.ttf beside the bench");
        return;
    }
    const unsigned scale = static_cast<unsigned>(windowScale(kind));
    graphics.getWindow()->setSize(sf::Vector2u(columns * cellWidth * scale, rows * cellHeight * scale));
    qvbench::measureFrames(state, [&graphics, &frames, kind](int frame) {
        if (kind == Kind::bare || kind == Kind::bareDoubled) {
            graphics.presentFrame();
            return;
        }
        if (kind == Kind::still) {
            frame = 0;
        }
        const Screen& screen = screens(kind)[frame % screenCount];
        graphics.drawSpriteFrame(0, 0, frames[frame % screenCount], false);
        for (const Overlay& sprite : screen.sprites) {
            graphics.drawSpriteFrame(sprite.x, sprite.y, sprite.frame, false);
        }
        for (const Line& line : screen.lines) {
            graphics.drawText(line.x, line.y, line.text, qv::ALIGN_CENTER, line.color);
        }
        graphics.presentFrame();
    });
    graphics.shutDown();
    graphics.setComposedBands(2);
}

// A fixed count runs each side exactly once, so each window opens and closes once.
#define QV_PEER_PAIR(name, kind)                                                                                  \
    BENCHMARK_CAPTURE(peerFrames, name, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(framesMeasured); \
    BENCHMARK_CAPTURE(ourFrames, name, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(framesMeasured)
QV_PEER_PAIR(plain, Kind::plain);
QV_PEER_PAIR(seeThrough, Kind::seeThrough);
QV_PEER_PAIR(text, Kind::text);
QV_PEER_PAIR(sprites, Kind::sprites);
QV_PEER_PAIR(window2x, Kind::doubled);
// Ours alone, composing in one band on the calling thread, against the two bands above.
BENCHMARK_CAPTURE(ourFrames, plainOneBand, Kind::plain, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(framesMeasured);
BENCHMARK_CAPTURE(ourFrames, window2xOneBand, Kind::doubled, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(framesMeasured);
// The floors.
BENCHMARK_CAPTURE(ourFrames, bare, Kind::bare)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(framesMeasured);
BENCHMARK_CAPTURE(ourFrames, still, Kind::still)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(framesMeasured);
BENCHMARK_CAPTURE(ourFrames, bare2x, Kind::bareDoubled)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(framesMeasured);

const char* const screenNames[] = {"plain", "seeThrough", "text", "sprites", "window2x"};

// Prints the usual table, then ours against the peer by wall and by processor time.
class RatioReporter : public qvbench::CpuTimeReporter {
public:
    // Each screen against the peer's frame with the floor taken out: the bare window's clear and
    // present (bare2x for the 2x window), what no drawing of ours can go below.
    void printFloors() const {
        for (const char* name : screenNames) {
            const bool doubled = std::string(name) == "window2x";
            const Result* const floor = find(doubled ? "ourFrames/bare2x/" : "ourFrames/bare/");
            const Result* const peer = find(std::string("peerFrames/") + name);
            const Result* const ours = find(std::string("ourFrames/") + name + "/");
            if (floor == nullptr || peer == nullptr || ours == nullptr) {
                continue;
            }
            std::printf("%-10s floor %.2f ms (cpu %.2f) = %.2f of the peer (cpu %.2f); "
                        "ours above it %.2f ms (cpu %.2f) = %.2f of the peer (cpu %.2f)\n",
                        name, floor->wall, floor->cpu, floor->wall / peer->wall, floor->cpu / peer->cpu,
                        ours->wall - floor->wall, ours->cpu - floor->cpu,
                        (ours->wall - floor->wall) / peer->wall, (ours->cpu - floor->cpu) / peer->cpu);
        }
        const Result* const still = find("ourFrames/still/");
        const Result* const bare = find("ourFrames/bare/");
        if (still != nullptr && bare != nullptr) {
            std::printf("still      %.2f ms (cpu %.2f): the picture's copy into the buffer "
                        "%.2f ms (cpu %.2f) over bare\n",
                        still->wall, still->cpu, still->wall - bare->wall, still->cpu - bare->cpu);
        }
    }

    void printRatios() const {
        for (const char* name : screenNames) {
            const Result* const peer = find(std::string("peerFrames/") + name);
            const Result* const ours = find(std::string("ourFrames/") + name + "/");
            if (peer == nullptr || ours == nullptr) {
                std::printf("%s: no ratio, a side did not run\n", name);
                continue;
            }
            std::printf("%-10s ours %.2f ms (cpu %.2f), peer %.2f ms (cpu %.2f): ours / peer %.2f (cpu %.2f)\n", name,
                        ours->wall, ours->cpu, peer->wall, peer->cpu, ours->wall / peer->wall, ours->cpu / peer->cpu);
        }
        printFloors();
        for (const char* name : {"plain", "window2x"}) {
            const Result* const two = find(std::string("ourFrames/") + name + "/");
            const Result* const one = find(std::string("ourFrames/") + name + "OneBand");
            if (two != nullptr && one != nullptr) {
                std::printf("%-10s two bands %.2f ms (cpu %.2f), one band %.2f ms (cpu %.2f): two / one %.2f (cpu %.2f)\n",
                            name, two->wall, two->cpu, one->wall, one->cpu, two->wall / one->wall, two->cpu / one->cpu);
            }
        }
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
    reporter.printRatios();
    if (keepAlive != nullptr) {
        XCloseDisplay(keepAlive);
    }
    benchmark::Shutdown();
    return 0;
}
