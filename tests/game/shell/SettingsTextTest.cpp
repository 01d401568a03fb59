/*
 * Checks the text form of the settings in memory, with no file involved. A table of texts goes
 * through SettingsText::parse(), and each row compares the settings read, the unknown lines kept
 * and the problem reported. A last test goes the other way: it formats settings with kept lines,
 * compares the exact text and parses it again to get the same values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/SettingsText.h"

namespace {

struct TextCase {
    const char* what;
    std::string text;
    Settings settings;
    // Lines as parse() hands them back, with runs of blanks reduced to one: "keys  arrows left" is
    // kept as "keys arrows left".
    std::vector<std::string> otherLines;
    // Empty for a well-formed text; else words of the problem reported.
    std::string problem;
};

class SettingsTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(SettingsTextTest, ReadsWhatMakesSenseAndSaysWhatDoesNot) {
    const TextCase& c = GetParam();
    const SettingsText::Reading reading = SettingsText::parse(c.text);
    // The fields are streamed one by one so that a failing row shows readable values.
    EXPECT_EQ(reading.settings, c.settings)
        << "fullscreen " << reading.settings.fullscreen << ", volume " << reading.settings.volume
        << ", muted " << reading.settings.muted << ", palette " << reading.settings.palette;
    EXPECT_EQ(reading.otherLines, c.otherLines);
    // Checked in both directions: a row without a problem fails on a needless complaint, and a row
    // with one fails when the text passes as well formed.
    EXPECT_EQ(reading.wellFormed, c.problem.empty()) << reading.problem;
    if (!c.problem.empty()) {
        EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
    }
}

const Settings defaults;

Settings withPalette(const char* palette) {
    Settings settings;
    settings.palette = palette;
    return settings;
}

// The rows fix some rules that are easy to break. A byte order mark, CRLF, tabs and a missing last
// newline are all accepted, and an empty text is well formed. An invalid value is dropped, not
// clamped: 300 after 30 leaves 30. A repeated setting takes the later value but is still reported.
// Without the right header, known settings still count ("volume 20" gives 20), while unknown lines
// such as "scale 2" are not kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsTextTest,
    ::testing::Values(
        TextCase{"as written", "quorvel-settings 1\nfullscreen on\nvolume 70\nmuted on\n", {true, 70, true}, {}, ""},
        TextCase{"by a hand and an editor",
                 "\xEF\xBB\xBF\r\n  quorvel-settings   1\r\n\tvolume\t0 \r\n\r\nfullscreen on",
                 {true, 0, false},
                 {},
                 ""},
        TextCase{"empty", "", defaults, {}, ""},
        TextCase{"a later version's settings kept",
                 "quorvel-settings 1\nscale 2\nvolume 30\nkeys  arrows left\n",
                 {false, 30, false},
                 {"scale 2", "keys arrows left"},
                 ""},
        TextCase{"garbage among settings",
                 "quorvel-settings 1\nvolume 40\n\x01\xff\xfe junk\nmuted on\n",
                 {false, 40, true},
                 {},
                 "line 3 is not a setting"},
        TextCase{"control bytes in an unknown line", "quorvel-settings 1\nscale \x01\x02\n", defaults, {},
                 "line 2 is not a setting"},
        TextCase{"volume out of range", "quorvel-settings 1\nvolume 150\nmuted on\n", {false, 100, true}, {},
                 "line 2 has no valid value for \"volume\""},
        TextCase{"volume not a number", "quorvel-settings 1\nvolume -5\nvolume loud\n", defaults, {},
                 "no valid value for \"volume\""},
        TextCase{"a switch neither on nor off", "quorvel-settings 1\nfullscreen yes\nmuted on off\n", defaults, {},
                 "no valid value for \"fullscreen\""},
        TextCase{"a setting twice: the later wins", "quorvel-settings 1\nvolume 30\nvolume 60\n",
                 {false, 60, false}, {}, "\"volume\" appears twice"},
        TextCase{"a later invalid line keeps the earlier value", "quorvel-settings 1\nvolume 30\nvolume 300\n",
                 {false, 30, false}, {}, "line 3 has no valid value"},
        TextCase{"a palette", "quorvel-settings 1\npalette protanopia\n", withPalette("protanopia"), {}, ""},
        TextCase{"a palette no one has", "quorvel-settings 1\npalette sepia\n", defaults, {},
                 "line 2 has no valid value for \"palette\" (the palettes are standard, deuteranopia"},
        TextCase{"palette names are exact", "quorvel-settings 1\npalette Tritanopia\npalette high contrast\n",
                 defaults, {}, "line 2 has no valid value for \"palette\""},
        TextCase{"no header", "volume 20\nscale 2\n", {false, 20, false}, {}, "line 1 is not the header"},
        TextCase{"another file's header", "quorvel-gameinfo 1\nbestscore 1 20\n", defaults, {},
                 "line 1 is not the header"}));

TEST(SettingsTextFormatTest, WritesTheHeaderTheSettingsAndTheKeptLinesThatReadBackTheSame) {
    // Each field differs from its default, so one that format() left out would read back as the
    // default and fail the comparison.
    const Settings settings{true, 40, true, "deuteranopia"};
    const std::vector<std::string> kept = {"scale 2", "keys arrows"};
    const std::string text = SettingsText::format(settings, kept);
    EXPECT_EQ(text, "quorvel-settings 1\nfullscreen on\nvolume 40\nmuted on\npalette deuteranopia\nscale 2\n"
                    "keys arrows\n");
    const SettingsText::Reading reading = SettingsText::parse(text);
    EXPECT_TRUE(reading.wellFormed) << reading.problem;
    EXPECT_EQ(reading.settings, settings);
    // The kept lines must return in the same order and without the settings' own lines among them.
    EXPECT_EQ(reading.otherLines, kept);
}

} // namespace
