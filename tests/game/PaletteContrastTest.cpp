// Every palette keeps the colours the game tells things apart by clearly apart, to the vision it is
// made for: measured as a colour difference (CIEDE2000) between what that vision sees of the two
// (ColorVision: simulated dichromacy).
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include <qv/graphics/Palette.h>
#include <qv/resources/ColorCode.h>

#include "ColorVision.h"

namespace {

using qvtest::ColorVision;
using Vision = ColorVision::Vision;

// The closest pair of the standard colours to normal vision, green power cells on the yellow field,
// differs by 23.4: this is what the game has always asked of its colours, with a little to spare.
constexpr double clearDifference = 20.0;

struct Pair {
    qv::ColorCode first;
    qv::ColorCode second;
    const char* why;
};

// The field is YELLOW (the game's background).
const Pair pairsTheGameTellsApartBy[] = {
    {qv::BLUE, qv::RED, "the player's tank and shots against the enemy's tanks and shots"},
    {qv::BLUE, qv::YELLOW, "the player's tank and machine-gun shots on the field"},
    {qv::RED, qv::YELLOW, "enemy shots, soldiers and the reticle on the field"},
    {qv::MAGENTA, qv::YELLOW, "rockets, jeeps and power-ups on the field"},
    {qv::BLACK, qv::YELLOW, "every text (scores, menus, notes), obstacles, eggs and shells on the field"},
    {qv::GREEN, qv::YELLOW, "the third boss's power cells on the field"},
    {qv::GREEN, qv::WHITE, "a power cell and its flash when hit"},
    {qv::BLACK, qv::GREEN, "the marks on a power cell"},
    {qv::CYAN, qv::YELLOW, "the third boss's shield on the field: shielded or not"},
    {qv::CYAN, qv::MAGENTA, "the shield around the third boss's body"},
    {qv::WHITE, qv::YELLOW, "buildings and a hit power cell on the field"},
    {qv::WHITE, qv::BLACK, "rocks, jeeps, the pause banner's words"},
    {qv::RED, qv::BLACK, "the enemy tanks' markings, the reticle over a dark vehicle"},
    {qv::WHITE, qv::RED, "the first boss's eyes"},
};

struct Audience {
    const char* palette;
    std::vector<Vision> visions;
};

// Every palette stays clear to normal vision: players share a screen.
const Audience audiences[] = {
    {"standard", {Vision::normal}},
    {"deuteranopia", {Vision::normal, Vision::deuteranopia}},
    {"protanopia", {Vision::normal, Vision::protanopia}},
    {"tritanopia", {Vision::normal, Vision::tritanopia}},
    {"high-contrast", {Vision::normal, Vision::protanopia, Vision::deuteranopia, Vision::tritanopia}},
};

TEST(PaletteContrastTest, EveryPairTheGameTellsApartStaysClearToThePalettesAudience) {
    ASSERT_EQ(std::size(audiences), qv::Palette::all().size());
    for (const Audience& audience : audiences) {
        const qv::Palette* const palette = qv::Palette::named(audience.palette);
        ASSERT_NE(palette, nullptr) << audience.palette;
        for (const Vision vision : audience.visions) {
            for (const Pair& pair : pairsTheGameTellsApartBy) {
                const double difference = ColorVision::difference(palette->colorOf(pair.first),
                                                                  palette->colorOf(pair.second), vision);
                EXPECT_GE(difference, clearDifference)
                    << audience.palette << " palette, " << ColorVision::nameOf(vision)
                    << " vision: " << pair.why;
            }
        }
    }
}

// The pure colours fall short for a dichromat's eye on the very pairs the other palettes exist for:
// the measure sees what they mend.
TEST(PaletteContrastTest, TheStandardColoursBlurWhereThePalettesAreNeeded) {
    const qv::Palette& standard = qv::Palette::standard();
    struct Blur {
        Vision vision;
        qv::ColorCode first;
        qv::ColorCode second;
    };
    for (const Blur blur :
         {Blur{Vision::protanopia, qv::GREEN, qv::YELLOW}, Blur{Vision::deuteranopia, qv::GREEN, qv::YELLOW},
          Blur{Vision::tritanopia, qv::WHITE, qv::YELLOW}}) {
        EXPECT_LT(
            ColorVision::difference(standard.colorOf(blur.first), standard.colorOf(blur.second), blur.vision),
            clearDifference)
            << ColorVision::nameOf(blur.vision);
    }
}

struct PublishedDifference {
    ColorVision::Lab first;
    ColorVision::Lab second;
    double difference;
};

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal (2005), chosen for the formula's
// awkward turns: hue across 0 and 180 degrees, greys, a blue, very dark colours.
const PublishedDifference published[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColorVisionTest, Ciede2000GivesThePublishedDifferencesBothWays) {
    for (const PublishedDifference& row : published) {
        EXPECT_NEAR(ColorVision::ciede2000(row.first, row.second), row.difference, 1e-4) << row.difference;
        EXPECT_NEAR(ColorVision::ciede2000(row.second, row.first), row.difference, 1e-4) << row.difference;
    }
}

TEST(ColorVisionTest, DichromatsSeeGreysAsTheyAreAndConfuseTheirOwnPairs) {
    const Vision dichromats[] = {Vision::protanopia, Vision::deuteranopia, Vision::tritanopia};
    for (const Vision vision : dichromats) {
        for (const sf::Color grey : {sf::Color::Black, sf::Color(128, 128, 128), sf::Color::White}) {
            EXPECT_LT(ColorVision::difference(grey, grey, vision), 1e-9);
            const ColorVision::Lab seen = ColorVision::seenBy(grey, vision);
            const ColorVision::Lab normal = ColorVision::seenBy(grey, Vision::normal);
            EXPECT_LT(ColorVision::ciede2000(seen, normal), 0.05) << ColorVision::nameOf(vision);
        }
    }
    // Red against green blurs for the red-green dichromats only; blue against green for tritanopes.
    const sf::Color red(200, 40, 40);
    const sf::Color green(60, 160, 40);
    const sf::Color blue(40, 110, 200);
    const double redGreen = ColorVision::difference(red, green, Vision::normal);
    EXPECT_LT(ColorVision::difference(red, green, Vision::protanopia), redGreen / 2);
    EXPECT_LT(ColorVision::difference(red, green, Vision::deuteranopia), redGreen / 2);
    EXPECT_GT(ColorVision::difference(red, green, Vision::tritanopia), redGreen / 2);
    const double blueGreen = ColorVision::difference(blue, green, Vision::normal);
    EXPECT_LT(ColorVision::difference(blue, green, Vision::tritanopia), blueGreen / 2);
}

} // namespace
