/*
 * Checks that the conversions between colour names, codes, single digits and SFML colours agree
 * with each other. A table covers the fixed colours in both directions. The background colour is
 * tested apart, because its SFML value is read from the shared graphics manager at the moment of
 * the call. The remaining tests settle what unknown names, codes and characters turn into.
 */
#include <gtest/gtest.h>

#include <climits>

#include <qv/graphics/GraphicsManager.h>

namespace {

using qv::ColorCode;

struct ColorCase {
    const char* name;
    ColorCode code;
    char digit;
    sf::Color sfml;
};

const ColorCase colors[] = {
    {"black", qv::BLACK, '0', sf::Color::Black},
    {"red", qv::RED, '1', sf::Color::Red},
    {"green", qv::GREEN, '2', sf::Color::Green},
    {"yellow", qv::YELLOW, '3', sf::Color::Yellow},
    {"blue", qv::BLUE, '4', sf::Color::Blue},
    {"magenta", qv::MAGENTA, '5', sf::Color::Magenta},
    {"cyan", qv::CYAN, '6', sf::Color::Cyan},
    {"white", qv::WHITE, '7', sf::Color::White},
    {"transparent", qv::TRANSPARENT, '8', sf::Color::Transparent},
};

class ColorTableTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTableTest, NameDigitAndSfmlColourAgree) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(qv::colorFromName(c.name), c.code);
    EXPECT_TRUE(qv::isColorName(c.name));
    EXPECT_EQ(qv::colorToDigit(c.code), c.digit);
    EXPECT_EQ(qv::digitToColor(c.digit), c.code);
    EXPECT_EQ(qv::toSfmlColor(c.code), c.sfml);
}

INSTANTIATE_TEST_SUITE_P(Codes, ColorTableTest, ::testing::ValuesIn(colors),
                         [](const ::testing::TestParamInfo<ColorCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ColorFunctionsTest, BackgroundIsWhateverTheBackgroundIsWhenAsked) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    // The manager is a singleton, so the colour is put back at the end for the tests that follow.
    const sf::Color saved = graphics.getBackgroundColor();
    EXPECT_EQ(qv::colorFromName("background"), qv::BACKGROUND);
    EXPECT_EQ(qv::colorToDigit(qv::BACKGROUND), '9');
    EXPECT_EQ(qv::digitToColor('9'), qv::BACKGROUND);
    graphics.setBackgroundColor(sf::Color::Yellow);
    EXPECT_EQ(qv::toSfmlColor(qv::BACKGROUND), sf::Color::Yellow);
    graphics.setBackgroundColor(sf::Color(1, 2, 3));
    EXPECT_EQ(qv::toSfmlColor(qv::BACKGROUND), sf::Color(1, 2, 3));
    graphics.setBackgroundColor(saved);
}

TEST(ColorFunctionsTest, NamesAreExactAndCaseSensitive) {
    for (const char* notAName : {"Red", "RED", " red", "red ", "", "custom", "grey", "backgrounds"}) {
        // TRANSPARENT is also the answer for a real name, so only isColorName can tell an unknown
        // name from "transparent".
        EXPECT_EQ(qv::colorFromName(notAName), qv::TRANSPARENT) << notAName;
        EXPECT_FALSE(qv::isColorName(notAName)) << notAName;
    }
}

// The two conversions differ on purpose of the test: 12 drawn directly is white, but stored it
// becomes '8', which reads back as transparent.
TEST(ColorFunctionsTest, CodesOutsideTheSetAreStoredTransparentButDrawnWhite) {
    for (const int code : {-1, 10, 12, INT_MIN, INT_MAX}) {
        EXPECT_EQ(qv::colorToDigit(code), '8') << code;
        EXPECT_EQ(qv::toSfmlColor(code), sf::Color::White) << code;
    }
}

TEST(ColorFunctionsTest, NonDigitsAreTransparent) {
    // '/' and ':' are the neighbours of '0' and '9' in ASCII, and '\xff' is negative where char is
    // signed.
    for (const char ch : {'x', '/', ':', ' ', '\0', 'a', '\xff'}) {
        EXPECT_EQ(qv::digitToColor(ch), qv::TRANSPARENT) << static_cast<int>(ch);
    }
}

TEST(ColorFunctionsTest, ToTextWritesDecimal) {
    EXPECT_EQ(qv::toText(0), "0");
    EXPECT_EQ(qv::toText(-42), "-42");
    EXPECT_EQ(qv::toText(INT_MAX), "2147483647");
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow.
    EXPECT_EQ(qv::toText(INT_MIN), "-2147483648");
}

} // namespace
