/*
 * Checks the colour palettes and how the graphics manager applies them. The tests go through the
 * list of palettes, in order, by name or by stepping to the next, and compare the colour a palette
 * gives for a code with the one toSfmlColor() returns once that palette is set. The graphics
 * manager is a singleton whose palette and background outlive a test, so the fixture puts both
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <tuple>

#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/Palette.h>

namespace {

using qv::Palette;

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { m_background = graphics().getBackgroundColor(); }
    void TearDown() override {
        // The palette goes back first: a change of palette can recolour the background, so the
        // saved background must be written last.
        graphics().setPalette(Palette::standard());
        graphics().setBackgroundColor(m_background);
    }
    static qv::GraphicsManager& graphics() { return qv::GraphicsManager::getInstance(); }

private:
    sf::Color m_background;
};

TEST_F(PaletteTest, NamesAreExactOneWordsTheStandardFirst) {
    EXPECT_EQ(Palette::all().front().getName(), "standard");
    // Addresses are compared, not contents: standard(), named() and next() must hand out the
    // entries of the list itself.
    EXPECT_EQ(&Palette::standard(), &Palette::all().front());
    for (const Palette& palette : Palette::all()) {
        EXPECT_EQ(Palette::named(palette.getName()), &palette);
        EXPECT_EQ(palette.getName().find(' '), std::string::npos);
    }
    EXPECT_EQ(Palette::listNames(), "standard, deuteranopia, protanopia, tritanopia, high-contrast");
    for (const char* notAName : {"", "Standard", "high contrast", "standard ", "colour-blind"}) {
        EXPECT_EQ(Palette::named(notAName), nullptr) << notAName;
    }
}

TEST_F(PaletteTest, NextStepsThroughEveryPaletteOnceAndComesBack) {
    std::set<std::string> seen;
    const Palette* palette = &Palette::standard();
    for (std::size_t i = 0; i < Palette::all().size(); ++i) {
        // insert() reports false for a name already seen, so a round that comes back too early
        // fails here; the check after the loop catches one that is not closed after size() steps.
        EXPECT_TRUE(seen.insert(palette->getName()).second) << palette->getName();
        palette = &palette->next();
    }
    EXPECT_EQ(palette, &Palette::standard());
}

// Two codes of one colour would make two different things look the same.
TEST_F(PaletteTest, EveryPaletteGivesEightOpaqueColoursAllDifferent) {
    for (const Palette& palette : Palette::all()) {
        std::set<std::tuple<int, int, int>> colors;
        for (int code = qv::BLACK; code <= qv::WHITE; ++code) {
            const sf::Color color = palette.colorOf(code);
            EXPECT_EQ(color.a, 255) << palette.getName() << " " << code;
            // sf::Color has no ordering, which std::set needs, so the three channels go in as a
            // tuple.
            colors.insert({color.r, color.g, color.b});
        }
        EXPECT_EQ(colors.size(), static_cast<std::size_t>(Palette::colorCount)) << palette.getName();
    }
}

TEST_F(PaletteTest, CodesAreDrawnInThePaletteInForce) {
    for (const Palette& palette : Palette::all()) {
        SCOPED_TRACE(palette.getName());
        graphics().setPalette(palette);
        EXPECT_EQ(graphics().getPalette().getName(), palette.getName());
        for (int code = qv::BLACK; code <= qv::WHITE; ++code) {
            EXPECT_EQ(qv::toSfmlColor(code), palette.colorOf(code)) << code;
        }
        EXPECT_EQ(qv::toSfmlColor(qv::TRANSPARENT), sf::Color::Transparent);
        // A code that names no colour is drawn as the palette's white, even INT_MAX, where adding
        // to the code would overflow.
        for (const int outside : {-1, 10, INT_MAX}) {
            EXPECT_EQ(qv::toSfmlColor(outside), palette.colorOf(qv::WHITE)) << outside;
        }
    }
}

// The game sets its field as YELLOW once; the field must change with the palette, and come back to
// the very same colour.
TEST_F(PaletteTest, ABackgroundOfAPaletteColourFollowsThePalette) {
    graphics().setBackgroundColor(qv::toSfmlColor(qv::YELLOW));
    const Palette* palette = &Palette::standard();
    // The walk starts at the standard palette, so the step must come before the test; the last
    // turn sets the standard palette again.
    do {
        palette = &palette->next();
        graphics().setPalette(*palette);
        EXPECT_EQ(qv::toSfmlColor(qv::BACKGROUND), palette->colorOf(qv::YELLOW)) << palette->getName();
    } while (palette != &Palette::standard());
    EXPECT_EQ(graphics().getBackgroundColor(), sf::Color::Yellow);

    // A colour of its own stays as it is.
    graphics().setBackgroundColor(sf::Color(1, 2, 3));
    graphics().setPalette(Palette::all().back());
    EXPECT_EQ(graphics().getBackgroundColor(), sf::Color(1, 2, 3));
}

} // namespace
