// The batched drawing must give exactly the pixels of drawing every cell on its own, and the grid
// composed frame exactly the pixels of the batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include <SFML/Graphics.hpp>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/Frame.h>
#include <qv/world/WorldManager.h>

#include "LogLines.h"

namespace {

using qv::DrawMode;
using qv::GraphicsManager;

struct Grid {
    const char* name;
    int width;
    int height;
    int columns;
    int rows;
};

void PrintTo(const Grid& grid, std::ostream* out) {
    *out << grid.name;
}

// The game's grid; one where drawGlyph and drawGlyphOnTile use different character sizes
// (497 / 39 = 12.74: 25 against 24), so a frame needs two glyph pages; the engine's default
// grid, whose cells have fractional widths and whose sizes differ too; shorter whole-pixel cells;
// and wider ones with an even width, where the tile's edges fall between pixels and ink reaches
// into the tile of the cell before.
const Grid grids[] = {{"game", 497, 915, 71, 61},
                      {"twoSizes", 497, 915, 39, 30},
                      {"default", 1024, 768, 80, 24},
                      {"short", 497, 732, 71, 61},
                      {"wide", 800, 600, 80, 30}};

class GraphicsDrawModeTest : public ::testing::TestWithParam<Grid> {
protected:
    void SetUp() override {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        qv::LogManager::getInstance().setFlushEachLine(true);
        qv::LogManager::getInstance().startUp();
        graphics.setHeadless(false);
        graphics.setWidthPixels(GetParam().width);
        graphics.setHeightPixels(GetParam().height);
        graphics.setColumns(GetParam().columns);
        graphics.setRows(GetParam().rows);
        ASSERT_EQ(graphics.startUp(), 0);
        ASSERT_NE(graphics.getWindow(), nullptr);
        qv::WorldManager::getInstance().setViewBox(qv::Box(qv::Position(29, 0), 71, 61));
    }

    void TearDown() override {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.setDrawMode(DrawMode::batched);
        graphics.setBackgroundColor(sf::Color::Black);
        graphics.shutDown();
        graphics.setWidthPixels(1024);
        graphics.setHeightPixels(768);
        graphics.setColumns(80);
        graphics.setRows(24);
        qv::WorldManager::getInstance().setViewBox(qv::Box());
        qv::LogManager::getInstance().shutDown();
    }

    // Draws the scene in one mode into a freshly cleared buffer and reads the buffer back before
    // it is shown.
    static sf::Image render(DrawMode mode, void (*scene)() = drawScene,
                            qv::GridComposition use = qv::GridComposition::automatic,
                            sf::Color background = sf::Color(40, 90, 160)) {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.setDrawMode(mode);
        graphics.setGridComposition(use);
        graphics.setBackgroundColor(background);
        graphics.presentFrame();
        scene();
        return showAndCapture();
    }

    // Flushes the frame drawn so far, reads the buffer back before it is shown, and presents it.
    static sf::Image showAndCapture() {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.flushDrawing();
        sf::RenderWindow& window = *graphics.getWindow();
        sf::Texture capture;
        capture.create(window.getSize().x, window.getSize().y);
        capture.update(window);
        graphics.presentFrame();
        return capture.copyToImage();
    }

    // Overlapping tiles and glyphs in every colour code (and codes outside them), the background
    // colour, see-through cells, every byte value, and cells hanging off every edge.
    static void drawScene() {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        std::uint32_t seed = 12345;
        const auto next = [&seed](std::uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % range);
        };
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        for (int y = -2; y < graphics.getRows() + 2; ++y) {
            for (int x = -2; x < graphics.getColumns() + 2; ++x) {
                const char ch = static_cast<char>(next(256));
                const int foreground = next(12) - 1;
                const int background = next(12) - 1;
                graphics.drawGlyphOnTile(corner.x + x, corner.y + y, ch, foreground, background);
            }
        }
        graphics.setBackgroundColor(sf::Color(250, 240, 200));
        for (int row = 0; row < graphics.getRows(); row += 3) {
            std::string text;
            for (int i = 0; i < 40; ++i) {
                text.push_back(static_cast<char>(' ' + next(95)));
            }
            graphics.drawText(corner.x + next(graphics.getColumns()), corner.y + row, text, next(3),
                              next(10));
        }
        const qv::Frame frame(5, 3, "/^^^\\|o#o|\\___/", "121213939344444", "898989898977777");
        for (int i = 0; i < 30; ++i) {
            const int x = corner.x + next(graphics.getColumns() + 6) - 3;
            const int y = corner.y + next(graphics.getRows() + 4) - 2;
            graphics.drawSpriteFrame(x, y, frame, i % 2 == 0);
            graphics.drawGlyph(x, y, '*', qv::BACKGROUND);
        }
    }

    static std::uint32_t s_seed;
    static int next(std::uint32_t range) {
        s_seed = s_seed * 1103515245u + 12345u;
        return static_cast<int>((s_seed >> 16) % range);
    }

    // Every cell of the screen and two beyond each edge, in reading order: every byte, every
    // colour code (and codes outside them: white), see-through tiles and glyphs.
    static void drawDenseGrid() {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        for (int y = -2; y < graphics.getRows() + 2; ++y) {
            for (int x = -2; x < graphics.getColumns() + 2; ++x) {
                graphics.drawGlyphOnTile(corner.x + x, corner.y + y, static_cast<char>(next(256)),
                                         next(12) - 1, next(12) - 1);
            }
        }
    }

    // One sprite over most of the screen, a third of its cells see-through, so that glyphs from
    // several cells blend over the cleared background.
    static void drawSeeThroughSprite() {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        const int width = graphics.getColumns() - 3;
        const int height = graphics.getRows() - 2;
        std::string characters;
        std::string foreground;
        std::string background;
        for (int i = 0; i < width * height; ++i) {
            characters.push_back(static_cast<char>(' ' + next(95)));
            foreground.push_back(static_cast<char>('0' + next(10)));
            background.push_back(next(3) == 0 ? '8' : static_cast<char>('0' + next(10)));
        }
        const qv::Frame frame(width, height, characters, foreground, background);
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        graphics.drawSpriteFrame(corner.x + 1, corner.y + 1, frame, false);
    }

    // The densest screen of sprites: a grid, a quarter of its tiles see-through, then small sprites
    // overlapping each other and the edges, a quarter of their tiles see-through, so that glyphs
    // fall on the clear colour, on other cells' tiles and on other glyphs' ink.
    static void drawOverlappingSprites() {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        const auto randomFrame = [](int width, int height) {
            std::string characters;
            std::string foreground;
            std::string background;
            for (int i = 0; i < width * height; ++i) {
                characters.push_back(static_cast<char>('!' + next(94)));
                foreground.push_back(static_cast<char>('0' + next(8)));
                background.push_back(next(4) == 0 ? '8' : static_cast<char>('0' + next(8)));
            }
            return qv::Frame(width, height, characters, foreground, background);
        };
        graphics.drawSpriteFrame(corner.x, corner.y, randomFrame(graphics.getColumns(), graphics.getRows()),
                                 false);
        for (int i = 0; i < 60; ++i) {
            const qv::Frame sprite = randomFrame(3 + next(6), 2 + next(4));
            graphics.drawSpriteFrame(corner.x + next(graphics.getColumns() + 4) - 2,
                                     corner.y + next(graphics.getRows() + 4) - 2, sprite, false);
        }
    }

    // The dense grid with glyphs, or glyphs on tiles, of a half-transparent colour over part of it:
    // the background colour drawn while it is half-transparent.
    static void drawHalfTransparent(bool onTiles) {
        drawDenseGrid();
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.setBackgroundColor(sf::Color(250, 240, 200, 128));
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        for (int i = 0; i < 60; ++i) {
            const int x = corner.x + next(graphics.getColumns());
            const int y = corner.y + next(graphics.getRows());
            const char ch = static_cast<char>('A' + next(26));
            if (onTiles) {
                graphics.drawGlyphOnTile(x, y, ch, next(7), qv::BACKGROUND);
            } else {
                graphics.drawGlyph(x, y, ch, qv::BACKGROUND);
            }
        }
    }
    static void drawHalfTransparentGlyphs() { drawHalfTransparent(false); }
    static void drawHalfTransparentTiles() { drawHalfTransparent(true); }
    // The dense grid in opaque colours over a buffer cleared to a half-transparent one.
    static void drawDenseGridOnAnOpaqueBackground() {
        GraphicsManager::getInstance().setBackgroundColor(sf::Color(40, 90, 160));
        drawDenseGrid();
    }

    // The glyphs whose ink reaches past their cell, packed together: bare text rows, tiled rows
    // and rows of both, the text reaching off both sides.
    static void drawOverflowingGlyphs() {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        const std::string overflowing = "&Ndgm";
        for (int y = -1; y < graphics.getRows() + 1; ++y) {
            for (int x = -2; x < graphics.getColumns() + 2; ++x) {
                const char ch = overflowing[static_cast<size_t>(next(5))];
                if (y % 3 == 0) {
                    graphics.drawGlyph(corner.x + x, corner.y + y, ch, next(10));
                } else {
                    graphics.drawGlyphOnTile(corner.x + x, corner.y + y, ch, next(10),
                                             y % 3 == 1 ? next(10) : 8);
                }
            }
        }
    }

    static int countDifferentPixels(const sf::Image& a, const sf::Image& b, std::string& firstDifference) {
        int count = 0;
        for (unsigned y = 0; y < a.getSize().y; ++y) {
            for (unsigned x = 0; x < a.getSize().x; ++x) {
                const sf::Color pa = a.getPixel(x, y);
                const sf::Color pb = b.getPixel(x, y);
                if (pa != pb && count++ == 0) {
                    firstDifference = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return count;
    }

    // Saves both pictures, named after the grid, when they differ.
    void expectSamePixels(const sf::Image& expected, const std::string& expectedName, const sf::Image& actual,
                          const std::string& actualName) const {
        std::string firstDifference;
        const int different = countDifferentPixels(expected, actual, firstDifference);
        if (different != 0) {
            expected.saveToFile(expectedName + "-" + GetParam().name + ".png");
            actual.saveToFile(actualName + "-" + GetParam().name + ".png");
        }
        EXPECT_EQ(different, 0) << "first difference at " << firstDifference;
    }

    static size_t countColors(const sf::Image& image) {
        std::set<std::uint32_t> colors;
        for (unsigned y = 0; y < image.getSize().y; y += 3) {
            for (unsigned x = 0; x < image.getSize().x; x += 3) {
                colors.insert(image.getPixel(x, y).toInteger());
            }
        }
        return colors.size();
    }
};

TEST_P(GraphicsDrawModeTest, BatchedFrameMatchesPerCellFramePixelForPixel) {
    const sf::Image perCell = render(DrawMode::perCell);
    const sf::Image batched = render(DrawMode::batched);
    ASSERT_EQ(perCell.getSize(), batched.getSize());
    // A scene that failed to draw would compare equal too.
    EXPECT_GT(countColors(perCell), 30u);

    expectSamePixels(perCell, "per-cell", batched, "batched");
}

std::uint32_t GraphicsDrawModeTest::s_seed = 99;

struct Scene {
    const char* name;
    void (*draw)();
    sf::Color background;
    // Whether the compositor can take the frame; else it stays with the batch.
    bool composable = true;
};

TEST_P(GraphicsDrawModeTest, ComposedFrameMatchesBatchedFramePixelForPixel) {
    const Scene scenes[] = {
        {"dense", drawDenseGrid, sf::Color(40, 90, 160)},
        {"dense on the game's yellow", drawDenseGrid, qv::toSfmlColor(qv::YELLOW)},
        {"see-through sprite", drawSeeThroughSprite, qv::toSfmlColor(qv::YELLOW)},
        {"overlapping sprites with see-through tiles", drawOverlappingSprites, sf::Color(40, 90, 160)},
        {"overflowing glyphs", drawOverflowingGlyphs, sf::Color(40, 90, 160)},
        {"overdraw: text, see-through tiles and sprites over each other", drawScene, sf::Color(40, 90, 160)},
        // The compositor writes opaque pixels only: what it cannot blend stays with the batch.
        {"half-transparent glyphs", drawHalfTransparentGlyphs, sf::Color(40, 90, 160), false},
        {"half-transparent tiles", drawHalfTransparentTiles, sf::Color(40, 90, 160), false},
        {"half-transparent clear", drawDenseGridOnAnOpaqueBackground, sf::Color(40, 90, 160, 128), false},
    };
    GraphicsManager& graphics = GraphicsManager::getInstance();
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        const std::uint32_t seed = s_seed;
        const sf::Image batched =
            render(DrawMode::batched, scene.draw, qv::GridComposition::never, scene.background);
        s_seed = seed;
        const long long composedBefore = graphics.getComposedFrameCount();
        const sf::Image composed =
            render(DrawMode::batched, scene.draw, qv::GridComposition::always, scene.background);
        EXPECT_EQ(graphics.getComposedFrameCount() - composedBefore, scene.composable ? 1 : 0);
        EXPECT_GT(countColors(batched), 5u);
        expectSamePixels(batched, "batched", composed, "composed");
    }
    // Which path runs is told in the engine's message form.
    EXPECT_TRUE(qvtest::LogLines::contains(
        "ComposedDrawing::calibrate(): dense frames are composed on the processor at scale 1."));
}

INSTANTIATE_TEST_SUITE_P(Grids, GraphicsDrawModeTest, ::testing::ValuesIn(grids),
                         [](const ::testing::TestParamInfo<Grid>& info) {
                             return std::string(info.param.name);
                         });

// The same frames in windows of other sizes: at a whole scale of the picture composed at the
// window's pixels, identical to drawing cell by cell there; where the window holds a whole-pixel
// cell of its own, drawn with that cell, identical to drawing cell by cell with it; in a window too
// small for any cell, composed at the picture's size and scaled, identical to the picture drawn
// cell by cell at its size and scaled the same way, and near the batch drawn at that scale.
class GraphicsScaledDrawTest : public GraphicsDrawModeTest {
protected:
    // The dense grid with one cell drawn over it.
    static void drawDenseGridAndOneMore() {
        drawDenseGrid();
        const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
        GraphicsManager::getInstance().drawGlyphOnTile(corner.x + 3, corner.y + 2, '#', qv::RED, qv::BLUE);
    }

    static void resizeWindow(sf::Vector2u size) {
        GraphicsManager::getInstance().getWindow()->setSize(size);
        GraphicsManager::getInstance().presentFrame();
    }

    // The picture drawn at its own size, shown in the window as the composed path shows it at a
    // scale that is not whole: over the picture's units, smoothed; the margins in the background.
    static sf::Image scaledPicture(const sf::Image& picture) {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.presentFrame();
        sf::Texture texture;
        texture.loadFromImage(picture);
        texture.setSmooth(true);
        graphics.getWindow()->draw(sf::Sprite(texture), sf::RenderStates(sf::BlendNone));
        return showAndCapture();
    }

    // Share of pixels with a channel more than the tolerance apart.
    static double shareApart(const sf::Image& a, const sf::Image& b, int tolerance) {
        const std::size_t pixels = static_cast<std::size_t>(a.getSize().x) * a.getSize().y;
        std::size_t apart = 0;
        for (std::size_t i = 0; i < pixels; ++i) {
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(a.getPixelsPtr()[i * 4 + channel] - b.getPixelsPtr()[i * 4 + channel]) >
                    tolerance) {
                    ++apart;
                    break;
                }
            }
        }
        return static_cast<double>(apart) / static_cast<double>(pixels);
    }
};

enum class Shown { wholeScale, ownCell, scaledDown };

// Window sizes as multiples of the picture's: whole scales, with margins above and below or on the
// sides, sizes between them (a cell of their own), and one too small for any cell.
struct WindowScale {
    const char* name;
    float width;
    float height;
    Shown shown;
};

TEST_P(GraphicsScaledDrawTest, ComposedFrameMatchesTheReferenceAtEveryScale) {
    const WindowScale scales[] = {{"1x", 1.0f, 1.0f, Shown::wholeScale},
                                  {"2x", 2.0f, 2.0f, Shown::wholeScale},
                                  {"3x", 3.0f, 3.0f, Shown::wholeScale},
                                  {"2x with margins above and below", 2.0f, 2.05f, Shown::wholeScale},
                                  {"2x with side margins", 2.3f, 2.0f, Shown::wholeScale},
                                  {"0.79x", 0.79f, 0.79f, Shown::ownCell},
                                  {"1.5x with margins", 1.6f, 1.5f, Shown::ownCell},
                                  {"0.07x with margins", 0.07f, 0.2f, Shown::scaledDown}};
    const Scene scenes[] = {
        {"dense", drawDenseGrid, sf::Color(40, 90, 160)},
        {"overdraw: text, see-through tiles and sprites over each other", drawScene, sf::Color(40, 90, 160)},
    };
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const sf::Vector2u picture(static_cast<unsigned>(GetParam().width),
                               static_cast<unsigned>(GetParam().height));
    for (const WindowScale& scale : scales) {
        SCOPED_TRACE(scale.name);
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.name);
            const std::uint32_t seed = s_seed;
            resizeWindow(picture);
            const sf::Image perCell =
                render(DrawMode::perCell, scene.draw, qv::GridComposition::never, scene.background);
            resizeWindow(sf::Vector2u(static_cast<unsigned>(static_cast<float>(picture.x) * scale.width),
                                      static_cast<unsigned>(static_cast<float>(picture.y) * scale.height)));
            const bool exact = scale.shown != Shown::scaledDown;
            EXPECT_EQ(graphics.getGameWindow().getDrawnCell() != sf::Vector2i(),
                      scale.shown == Shown::ownCell);
            s_seed = seed;
            const sf::Image reference =
                exact ? render(DrawMode::perCell, scene.draw, qv::GridComposition::never, scene.background)
                      : scaledPicture(perCell);
            s_seed = seed;
            const sf::Image batched =
                render(DrawMode::batched, scene.draw, qv::GridComposition::never, scene.background);
            s_seed = seed;
            const long long composedBefore = graphics.getComposedFrameCount();
            const sf::Image composed =
                render(DrawMode::batched, scene.draw, qv::GridComposition::always, scene.background);
            EXPECT_EQ(graphics.getComposedFrameCount() - composedBefore, 1);
            expectSamePixels(reference, "reference", composed, "composed");
            if (exact) {
                expectSamePixels(batched, "batched", composed, "composed");
                continue;
            }
            // Edges the batch lays on the window's pixels lie up to a picture pixel away in the
            // scaled picture, smoothed over the pixels between: those differ by up to a whole
            // channel, flat areas not at all.
            EXPECT_LT(shareApart(batched, composed, 64), 0.2);
        }
    }
    for (const char* line :
         {"ComposedDrawing::calibrate(): dense frames are composed on the processor at scale 2.",
          "ComposedDrawing::calibrate(): dense frames are composed on the processor at scale 3."}) {
        EXPECT_TRUE(qvtest::LogLines::contains(line)) << line;
    }
}

// A still screen is shown again without being composed again: the same picture, and a single cell
// changed since must show, at every kind of scale.
TEST_P(GraphicsScaledDrawTest, RepeatedFrameShowsAgainAndOneChangedCellShows) {
    const WindowScale scales[] = {{"1x", 1.0f, 1.0f, Shown::wholeScale},
                                  {"2x", 2.0f, 2.0f, Shown::wholeScale},
                                  {"0.79x", 0.79f, 0.79f, Shown::ownCell},
                                  {"0.07x with margins", 0.07f, 0.2f, Shown::scaledDown}};
    const sf::Vector2u picture(static_cast<unsigned>(GetParam().width),
                               static_cast<unsigned>(GetParam().height));
    const qv::GridComposition always = qv::GridComposition::always;
    const sf::Color background(40, 90, 160);
    for (const WindowScale& scale : scales) {
        SCOPED_TRACE(scale.name);
        resizeWindow(sf::Vector2u(static_cast<unsigned>(static_cast<float>(picture.x) * scale.width),
                                  static_cast<unsigned>(static_cast<float>(picture.y) * scale.height)));
        s_seed = 5;
        const sf::Image first = render(DrawMode::batched, drawDenseGrid, always, background);
        s_seed = 5;
        const sf::Image again = render(DrawMode::batched, drawDenseGrid, always, background);
        expectSamePixels(first, "first", again, "again");
        s_seed = 5;
        const sf::Image changed = render(DrawMode::batched, drawDenseGridAndOneMore, always, background);
        std::string firstDifference;
        EXPECT_GT(countDifferentPixels(first, changed, firstDifference), 0);
        // The same frame composed afresh, after another.
        render(DrawMode::batched, drawScene, always, background);
        s_seed = 5;
        const sf::Image fresh = render(DrawMode::batched, drawDenseGridAndOneMore, always, background);
        expectSamePixels(fresh, "fresh", changed, "changed");
    }
}

// A small grid of whole cells, and one whose cells are fractional and whose bare glyphs and glyphs
// on tiles have different character sizes.
const Grid scaledGrids[] = {{"small", 280, 450, 40, 30}, {"smallTwoSizes", 280, 450, 22, 35}};

INSTANTIATE_TEST_SUITE_P(ScaledGrids, GraphicsScaledDrawTest, ::testing::ValuesIn(scaledGrids),
                         [](const ::testing::TestParamInfo<Grid>& info) {
                             return std::string(info.param.name);
                         });

// The game's grid in windows of the sizes players have: each draws the grid with the largest
// whole-pixel cell it holds, the glyphs rasterised for that cell, placed in the middle; the batch
// and the composed picture give the pixels of drawing cell by cell with that cell.
class GraphicsCellSizeTest : public GraphicsScaledDrawTest {};

struct CellCase {
    const char* name;
    sf::Vector2u window;
    sf::Vector2i cell;
};

TEST_P(GraphicsCellSizeTest, EveryPathDrawsTheChosenCellAsThePerCellPathDoes) {
    const CellCase cases[] = {{"a 768-pixel laptop's window", {1286, 692}, {5, 11}},
                              {"fullscreen at 1920 x 1080", {1920, 1080}, {8, 17}},
                              {"one row of pixels taller than the picture", {497, 976}, {7, 16}},
                              {"small", {230, 400}, {3, 6}},
                              {"the picture's own size", {497, 915}, {0, 0}}};
    const Scene scenes[] = {
        {"dense", drawDenseGrid, sf::Color(40, 90, 160)},
        {"overdraw: text, see-through tiles and sprites over each other", drawScene, sf::Color(40, 90, 160)},
        {"overlapping sprites with see-through tiles", drawOverlappingSprites, qv::toSfmlColor(qv::YELLOW)},
        {"overflowing glyphs", drawOverflowingGlyphs, qv::toSfmlColor(qv::YELLOW)},
    };
    GraphicsManager& graphics = GraphicsManager::getInstance();
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        resizeWindow(c.window);
        EXPECT_EQ(graphics.getGameWindow().getDrawnCell(), c.cell);
        if (c.cell != sf::Vector2i()) {
            const sf::Vector2i picture(71 * c.cell.x, 61 * c.cell.y);
            EXPECT_EQ(graphics.getGameWindow().getPictureSize(), picture);
            const sf::FloatRect placed = graphics.getGameWindow().getPlacement();
            EXPECT_EQ(placed,
                      sf::FloatRect(static_cast<float>((static_cast<int>(c.window.x) - picture.x) / 2),
                                    static_cast<float>((static_cast<int>(c.window.y) - picture.y) / 2),
                                    static_cast<float>(picture.x), static_cast<float>(picture.y)));
        }
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.name);
            const std::uint32_t seed = s_seed;
            const sf::Image perCell =
                render(DrawMode::perCell, scene.draw, qv::GridComposition::never, scene.background);
            EXPECT_GT(countColors(perCell), 5u);
            s_seed = seed;
            const sf::Image batched =
                render(DrawMode::batched, scene.draw, qv::GridComposition::never, scene.background);
            s_seed = seed;
            const long long composedBefore = graphics.getComposedFrameCount();
            const sf::Image composed =
                render(DrawMode::batched, scene.draw, qv::GridComposition::always, scene.background);
            EXPECT_EQ(graphics.getComposedFrameCount() - composedBefore, 1);
            expectSamePixels(perCell, "per-cell", batched, "batched");
            expectSamePixels(perCell, "per-cell", composed, "composed");
        }
    }
}

const Grid gameGrid[] = {{"game", 497, 915, 71, 61}};

INSTANTIATE_TEST_SUITE_P(GameGrid, GraphicsCellSizeTest, ::testing::ValuesIn(gameGrid),
                         [](const ::testing::TestParamInfo<Grid>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
