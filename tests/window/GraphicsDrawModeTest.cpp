// The batched drawing must give exactly the pixels of drawing every cell on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include <SFML/Graphics.hpp>

#include "Frame.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "WorldManager.h"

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
// (497 / 39 = 12.74: 25 against 24), so a frame needs two glyph pages; and the engine's default
// grid, whose cells have fractional widths and whose sizes differ too.
const Grid grids[] = {
    {"game", 497, 915, 71, 61}, {"twoSizes", 497, 915, 39, 30}, {"default", 1024, 768, 80, 24}};

class GraphicsDrawModeTest : public ::testing::TestWithParam<Grid> {
protected:
    void SetUp() override {
        GraphicsManager& graphics = GraphicsManager::getInstance();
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
    static sf::Image render(DrawMode mode) {
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.setDrawMode(mode);
        graphics.setBackgroundColor(sf::Color(40, 90, 160));
        graphics.presentFrame();
        drawScene();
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

    std::string firstDifference;
    const int different = countDifferentPixels(perCell, batched, firstDifference);
    if (different != 0) {
        perCell.saveToFile(std::string("per-cell-") + GetParam().name + ".png");
        batched.saveToFile(std::string("batched-") + GetParam().name + ".png");
    }
    EXPECT_EQ(different, 0) << "first difference at " << firstDifference;
}

INSTANTIATE_TEST_SUITE_P(Grids, GraphicsDrawModeTest, ::testing::ValuesIn(grids),
                         [](const ::testing::TestParamInfo<Grid>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
