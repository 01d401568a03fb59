/*
 * Checks how sprite text files are loaded, from the file on disk to the stored sprite and the log.
 * Helpers build a file as a list of lines, change or cut single lines, and join them; the fixture
 * writes the result to probe.txt, loads it through the resource manager and compares return code,
 * sprite table and log with what is expected. Two tables of files, accepted and refused, feed
 * parameterised tests, and separate tests cover labels, a full table, restarts and the line
 * readers. The managers are singletons and probe.txt is rewritten at each load, so every test
 * starts and shuts down the managers around itself.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>
#include <qv/resources/ResourceManager.h>

#include "LogLines.h"

namespace {

using Lines = std::vector<std::string>;

// The two-frame example sprite: custom foreground, transparent background.
Lines example() {
    return {"frames 2",
            "width 3",
            "height 2",
            "charcolor custom",
            "tilecolor transparent",
            "(^)",
            "[o]",
            "break",
            "373",
            "777",
            "end",
            "(v)",
            "[o]",
            "break",
            "313",
            "777",
            "end",
            "eof"};
}

// The example with both colours custom: a second break and background digits in every frame.
Lines exampleAllCustom() {
    return {"frames 2",
            "width 3",
            "height 2",
            "charcolor custom",
            "tilecolor custom",
            "(^)",
            "[o]",
            "break",
            "373",
            "777",
            "break",
            "888",
            "818",
            "end",
            "(v)",
            "[o]",
            "break",
            "313",
            "777",
            "break",
            "888",
            "828",
            "end",
            "eof"};
}

// Line numbers count from 1, as in the messages.
Lines replaced(Lines lines, size_t number, const std::string& text) {
    // The list is taken by value, so the caller's lines stay as they were and calls can be nested
    // to change several lines. A number of 0 wraps round to a huge index, which at() rejects with
    // an exception, as it does a number past the end.
    lines.at(number - 1) = text;
    return lines;
}

// The count is not checked and must not exceed the number of lines. Cutting example() to 17 lines
// drops just the closing eof; cutting it to 5 leaves the bare header.
Lines firstLines(const Lines& lines, size_t count) {
    return Lines(lines.begin(), lines.begin() + static_cast<long>(count));
}

// With finalEnding false, the last line gets no terminator: {"a", "b"} becomes "a\nb" instead of
// "a\nb\n". An empty list gives an empty string either way.
std::string join(const Lines& lines, const std::string& ending = "\n", bool finalEnding = true) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalEnding) {
            text += ending;
        }
    }
    return text;
}

void writeFile(const std::string& name, const std::string& content) {
    // Binary mode keeps "\n" and "\r\n" exactly as given on every platform. The temporary stream
    // is destroyed at the end of the statement, which flushes and closes the file before a loader
    // opens it; earlier content is replaced.
    std::ofstream(name, std::ios::binary) << content;
}

// A started log and resource manager; every test reads the log it wrote.
class ResourceSpriteTest : public ::testing::Test {
protected:
    // The log starts first so that it is there for whatever the resource manager reports. Flushing
    // each line lets a test read messages back while the log is still open.
    void SetUp() override {
        qv::LogManager::getInstance().startUp();
        qv::LogManager::getInstance().setFlushEachLine(true);
        qv::ResourceManager::getInstance().startUp();
    }

    // Reverse order of SetUp(), so the log outlasts the manager that writes to it.
    void TearDown() override {
        qv::ResourceManager::getInstance().shutDown();
        qv::LogManager::getInstance().shutDown();
    }

    static qv::ResourceManager& resources() { return qv::ResourceManager::getInstance(); }

    // Returns the loader's own result, 0 for success and -1 for failure. The file name is the same
    // each time, so failure messages name probe.txt whatever the label; several sprites in one
    // test are told apart by label alone.
    static int load(const std::string& content, const std::string& label = "probe") {
        writeFile("probe.txt", content);
        return resources().loadSprite("probe.txt", label);
    }

    static std::vector<std::string> log() { return qvtest::LogLines::messages(); }
};

TEST_F(ResourceSpriteTest, ExampleLoadsTwoFramesOfThreeByTwo) {
    ASSERT_EQ(load(join(example()), "example"), 0);
    const qv::Sprite* const sprite = resources().findSprite("example");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getLabel(), "example");
    EXPECT_EQ(sprite->getWidth(), 3);
    EXPECT_EQ(sprite->getHeight(), 2);
    EXPECT_EQ(sprite->getCapacity(), 2);
    ASSERT_EQ(sprite->getFrameCount(), 2);
    // Rows are stored end to end without a separator: "(^)" and "[o]" become "(^)[o]", six cells
    // for a 3 by 2 frame. The digit rows are joined in the same way.
    EXPECT_EQ(sprite->frameAt(0).getCharacters(), "(^)[o]");
    EXPECT_EQ(sprite->frameAt(0).getForegroundDigits(), "373777");
    // The file holds no background rows, as tilecolor names a colour; transparent fills all six
    // cells with the digit 8.
    EXPECT_EQ(sprite->frameAt(0).getBackgroundDigits(), "888888");
    EXPECT_EQ(sprite->frameAt(1).getCharacters(), "(v)[o]");
    EXPECT_EQ(sprite->frameAt(1).getForegroundDigits(), "313777");
    EXPECT_EQ(sprite->frameAt(1).getWidth(), 3);
    EXPECT_EQ(sprite->frameAt(1).getHeight(), 2);
    EXPECT_EQ(resources().getSpriteCount(), 1);
    EXPECT_TRUE(log().empty());
}

TEST_F(ResourceSpriteTest, BothColoursCustomReadBackgroundDigitsAfterASecondBreak) {
    ASSERT_EQ(load(join(exampleAllCustom())), 0);
    const qv::Sprite* const sprite = resources().findSprite("probe");
    ASSERT_NE(sprite, nullptr);
    // The two background rows "888" and "818" joined. The stray 1, and the 2 in the other frame,
    // would expose rows that were swapped or taken from the wrong frame.
    EXPECT_EQ(sprite->frameAt(0).getBackgroundDigits(), "888818");
    EXPECT_EQ(sprite->frameAt(1).getForegroundDigits(), "313777");
    EXPECT_EQ(sprite->frameAt(1).getBackgroundDigits(), "888828");
}

TEST_F(ResourceSpriteTest, NamedColoursFillEveryCell) {
    ASSERT_EQ(load(join({"frames 1", "width 2", "height 2", "charcolor yellow", "tilecolor background", "ab",
                         "cd", "end", "eof"})),
              0);
    // The load was asserted just before, so a failed one ends the test before this pointer is
    // followed.
    const qv::Frame frame = resources().findSprite("probe")->frameAt(0);
    EXPECT_EQ(frame.getCharacters(), "abcd");
    // A named colour turns into one digit repeated over width times height cells: yellow gives
    // four 3s and background four 9s.
    EXPECT_EQ(frame.getForegroundDigits(), "3333");
    EXPECT_EQ(frame.getBackgroundDigits(), "9999");
}

// One accepted file and what must come of it. The name becomes part of the test's name; firstFrame
// is empty for a file without frames.
struct GoodFile {
    const char* name;
    std::string content;
    int frames;
    std::string firstFrame;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// the struct. Without it, a failure would print the raw bytes of the parameter.
void PrintTo(const GoodFile& file, std::ostream* out) {
    *out << file.name;
}

class ResourceGoodSpriteTest : public ResourceSpriteTest, public ::testing::WithParamInterface<GoodFile> {};

TEST_P(ResourceGoodSpriteTest, LoadsWithoutAWord) {
    const GoodFile& file = GetParam();
    // Printing the log on failure shows the loader's own reason, which the bare -1 would hide.
    ASSERT_EQ(load(file.content), 0) << ::testing::PrintToString(log());
    const qv::Sprite* const sprite = resources().findSprite("probe");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), file.frames);
    // For files that declare no frames, frameAt(0) yields an empty frame, so its characters
    // compare equal to "".
    EXPECT_EQ(sprite->frameAt(0).getCharacters(), file.firstFrame);
    EXPECT_TRUE(log().empty());
}

// Called while the tests are being registered, before any SetUp() has run, so it may build plain
// data but must not touch the managers.
std::vector<GoodFile> goodFiles() {
    // The first character row is the word end. Rows are taken by count, here two, so it is stored
    // as picture content and the frame reads "endabc"; the later end closes the frame.
    const Lines named = {"frames 1", "width 3", "height 2", "charcolor red", "tilecolor blue", "end",
                         "abc",      "end",     "eof"};
    // Header values begin after the keyword and one further character, whatever that is, so
    // "height_1" gives 1. Numbers allow leading blanks and a sign and stop at the first other
    // character: "frames   +1xyz" gives 1. Reading ends at the closing eof line, so junk behind it
    // does no harm, and that line alone may lack its newline.
    return {
        {"WindowsLineEndings", join(example(), "\r\n"), 2, "(^)[o]"},
        {"EofWithoutNewline", join(example(), "\n", false), 2, "(^)[o]"},
        {"AnythingAfterEof", join(example()) + "junk\nmore junk", 2, "(^)[o]"},
        {"EndIsAnOrdinaryRowOfTheRightWidth", join(named), 1, "endabc"},
        {"BreakIsARowWhenFiveWide",
         join({"frames 1", "width 5", "height 1", "charcolor red", "tilecolor red", "break", "end", "eof"}),
         1, "break"},
        {"NoFramesWhenEofFollowsTheHeader", join(replaced(firstLines(named, 5), 1, "frames 0")) + "eof\n", 0,
         ""},
        // A keyword alone on its line has an empty value, which reads as 0.
        {"KeywordAloneReadsAsZero",
         join({"frames", "width 3", "height 2", "charcolor red", "tilecolor red", "eof"}), 0, ""},
        {"NumbersReadLikeAtoi",
         join({"frames   +1xyz", "width\t3", "height 1 row", "charcolor red", "tilecolor red", "abc", "end",
               "eof"}),
         1, "abc"},
        {"SeparatorMayBeAnyCharacter",
         join({"frames:1", "width=1", "height_1", "charcolor-red", "tilecolor.red", "a", "end", "eof"}), 1,
         "a"},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, ResourceGoodSpriteTest, ::testing::ValuesIn(goodFiles()),
                         [](const ::testing::TestParamInfo<GoodFile>& info) {
                             // GoogleTest accepts letters, digits and underscores here and needs
                             // each name to be unique within the suite.
                             return std::string(info.param.name);
                         });

// One refused file. An empty message list means that the loader gives no reason and writes just
// its closing failure line.
struct BadFile {
    const char* name;
    std::string content;
    // Every log line before the loader's own failure line.
    Lines messages;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class ResourceBadSpriteTest : public ResourceSpriteTest, public ::testing::WithParamInterface<BadFile> {};

// The whole log is compared, in order, so an extra message fails the test as surely as a missing
// one. The sprite must be absent both by label and by count.
TEST_P(ResourceBadSpriteTest, FailsWithExactlyTheseMessagesAndLeavesNoTrace) {
    const BadFile& file = GetParam();
    EXPECT_EQ(load(file.content), -1);
    Lines expected = file.messages;
    expected.push_back("ResourceManager::loadSprite(): Failed to load sprite from \"probe.txt\".");
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(resources().findSprite("probe"), nullptr);
    EXPECT_EQ(resources().getSpriteCount(), 0);
}

// Line numbers in the messages are those of the altered example. Two kinds of eof are told apart:
// a line saying eof where a frame line is due is reported with its number, while a file that
// simply stops gives "Found eof, expected ..." without one.
std::vector<BadFile> badFiles() {
    // Common start of the messages from the frame reader; header and closing-line errors carry
    // other prefixes and are written out in full.
    const std::string frame = "ResourceManager::readFrame(): Error! ";
    const Lines custom = exampleAllCustom();
    const Lines named = replaced(replaced(example(), 4, "charcolor red"), 5, "tilecolor red");
    return {
        {"LineTooShort", join(replaced(example(), 13, "[o")), {frame + "Line 13. Line width 2, expected 3."}},
        {"LineTooLong", join(replaced(example(), 6, "(^)) ")), {frame + "Line 6. Line width 5, expected 3."}},
        {"WrongFirstKeyword",
         join(replaced(example(), 1, "framez 2")),
         {"ResourceManager::readLineInt(): Error! Found framez, expected frames."}},
        {"ShortFirstLine",
         join(replaced(example(), 1, "fr")),
         {"ResourceManager::readLineInt(): Error! Found fr, expected frames."}},
        {"ColourNamesAreCaseSensitive", join(replaced(example(), 4, "charcolor Red")), {}},
        {"ColourValueMissing", join(replaced(example(), 5, "tilecolor")), {}},
        {"WrongColourKeywordIsQuotedWhole",
         join(replaced(example(), 4, "charcolour red")),
         {"ResourceManager::readLineStr(): Error! Found charcolour red, expected charcolor."}},
        {"EofAsCharacterLine",
         join(replaced(example(), 6, "eof")),
         {frame + "Line 6. Expected frame line, found eof."}},
        {"EofAsCharacterLineWhatever the width",
         join(replaced(replaced(named, 2, "width 2"), 6, "eof")),
         {frame + "Line 6. Expected frame line, found eof."}},
        {"BreakMisspelt",
         join(replaced(example(), 8, "brake")),
         {frame + "Line 8. Expected break, found brake."}},
        {"BreakMissing", join(replaced(example(), 8, "373")), {frame + "Line 8. Expected break, found 373."}},
        {"SecondBreakMissing",
         join(replaced(custom, 11, "end")),
         {frame + "Line 11. Expected break, found end."}},
        {"NonDigitColour",
         join(replaced(example(), 9, "3x3")),
         {frame + "Line 9. Found x3, expected number from 0 - 9 inclusive."}},
        {"NonDigitBackground",
         join(replaced(custom, 13, "81 ")),
         {frame + "Line 13. Found  , expected number from 0 - 9 inclusive."}},
        {"EofAsColourLine",
         join(replaced(example(), 10, "eof")),
         {frame + "Line 10. Expected frame line, found eof."}},
        {"ColourLineTooLong",
         join(replaced(example(), 15, "3133")),
         {frame + "Line 15. Line width 4, expected 3."}},
        {"EndMisspelt", join(replaced(example(), 11, "ende")), {frame + "Line 11. Expected end."}},
        {"NamedColoursWithACustomLayout", join(named), {frame + "Line 8. Expected end."}},
        {"WrongClosingLine",
         join(replaced(example(), 18, "eoff")),
         {"ResourceManager::loadSprite(): Error! Line 18, expected eof but found eoff."}},
        {"MissingEof",
         join(firstLines(example(), 17)),
         {"ResourceManager::loadSprite(): Error! Could not find eof."}},
        {"MissingEofAndFinalNewline",
         join(firstLines(example(), 17), "\n", false),
         {"ResourceManager::loadSprite(): Error! Could not find eof."}},
        {"EndsBeforeFrameLine", join(firstLines(example(), 9)), {frame + "Found eof, expected frame line."}},
        {"EndsBeforeBreak", join(firstLines(example(), 7)), {frame + "Found eof, expected break."}},
        {"EndsBeforeEnd", join(firstLines(example(), 10)), {frame + "Found eof, expected end."}},
        {"EndsInTheHeader",
         join(firstLines(example(), 2)),
         {"ResourceManager::readLineInt(): Error! Found eof, expected height."}},
        {"EndsBeforeTileColour",
         join(firstLines(example(), 4)),
         {"ResourceManager::readLineStr(): Error! Found eof, expected tilecolor."}},
        {"Empty", "", {"ResourceManager::readLineInt(): Error! Found eof, expected frames."}},
        {"LastHeaderNumberWithoutNewline",
         join(firstLines(example(), 2), "\n", false),
         {"ResourceManager::readLineInt(): Error! File not good."}},
        {"LastHeaderTextWithoutNewline",
         join(firstLines(example(), 4), "\n", false),
         {"ResourceManager::readLineStr(): Error! File not good."}},
        {"HeaderWithoutNewlineBeforeFrames",
         join(firstLines(example(), 5), "\n", false),
         {frame + "File not good."}},
        {"FrameCountMinusOne", join(replaced(example(), 1, "frames -1")), {}},
        {"NegativeFrameCount", join(replaced(example(), 1, "frames -3")), {}},
        {"WidthMinusOne", join(replaced(example(), 2, "width -1")), {}},
        {"ZeroWidth",
         join({"frames 1", "width 0", "height 2", "charcolor red", "tilecolor red", "", "", "end", "eof"}),
         {}},
        {"ZeroHeight",
         join({"frames 1", "width 3", "height 0", "charcolor red", "tilecolor red", "end", "eof"}),
         {}},
        {"NegativeWidth",
         join(replaced(example(), 2, "width -3")),
         {frame + "Line 6. Line width 3, expected -3."}},
        {"HugeFrameCount",
         join(replaced(example(), 1, "frames 2000000000")),
         {frame + "Line 18. Expected frame line, found eof."}},
        {"FrameCountBeyondInt",
         join(replaced(example(), 1, "frames 99999999999999999999")),
         {frame + "Line 18. Expected frame line, found eof."}},
        {"VeryLongLine",
         join(replaced(named, 6, std::string(200000, 'a'))),
         {frame + "Line 6. Line width 200000, expected 3."}},
        {"NoLineBreakAtAll",
         std::string(3000000, 'x'),
         {"ResourceManager::readLineInt(): Error! Found xxxxxx, expected frames."}},
    };
}

// Keeps letters and digits only, since GoogleTest rejects spaces: "EofAsCharacterLineWhatever the
// width" becomes "EofAsCharacterLineWhateverthewidth". Names must still differ after this.
std::string testName(const std::string& name) {
    std::string result;
    for (const char ch : name) {
        // The cast is needed because isalnum() is undefined for negative values, which a plain
        // char can hold.
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            result.push_back(ch);
        }
    }
    return result;
}

INSTANTIATE_TEST_SUITE_P(Files, ResourceBadSpriteTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             return testName(info.param.name);
                         });

TEST_F(ResourceSpriteTest, BinaryJunkIsRefusedWithoutHarm) {
    std::string junk;
    unsigned seed = 7;
    for (int i = 0; i < 100000; ++i) {
        // A linear congruential generator with a fixed seed, so each run gets the same bytes.
        // Unsigned arithmetic wraps by definition.
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the lowest bits of such a generator repeat after very
        // short periods.
        junk.push_back(static_cast<char>(seed >> 16));
    }
    // Junk is tried at the very start, behind a valid header where frame lines are due, and behind
    // a first line with a zero byte inside. That line needs its explicit length of 10, as a plain
    // C string would end after frames.
    for (const std::string& content :
         {junk, "frames 1\nwidth 3\nheight 1\ncharcolor red\ntilecolor red\n" + junk,
          std::string("frames\0 1\n", 10) + junk}) {
        EXPECT_EQ(load(content), -1);
        // Just the last entry is compared: which reasons come before it depends on the junk, and
        // the log keeps growing over the three rounds.
        EXPECT_EQ(log().back(), "ResourceManager::loadSprite(): Failed to load sprite from \"probe.txt\".");
    }
    EXPECT_EQ(resources().getSpriteCount(), 0);
}

TEST_F(ResourceSpriteTest, MissingFileIsReportedOnStandardOutputAndInTheLog) {
    ::testing::internal::CaptureStdout();
    // Standard output is captured before this call, and reading it back ends the capture. The path
    // is quoted in the printed text and in the second log line.
    EXPECT_EQ(resources().loadSprite("sprites/no-such-spr.txt", "none"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Error! Unable to open file sprites/no-such-spr.txt.\n");
    // A file that cannot be opened gets these two lines in this order, without the "Failed to
    // load" line that follows bad content.
    EXPECT_EQ(log(), (Lines{"ResourceManager::loadSprite(): Error! Unable to open file.",
                            "ResourceManager::loadSprite(): Error! \"sprites/no-such-spr.txt\" does not exist."}));
}

TEST_F(ResourceSpriteTest, FirstSpriteLoadedUnderALabelWins) {
    ASSERT_EQ(load(join(example()), "twin"), 0);
    ASSERT_EQ(load(join(replaced(replaced(example(), 1, "frames 1"), 12, "eof")), "twin"), 0);
    // Both sprites are stored although they share a label; the lookup returns the earlier one.
    // Labels are matched with regard to case.
    EXPECT_EQ(resources().getSpriteCount(), 2);
    EXPECT_EQ(resources().findSprite("twin")->getFrameCount(), 2);
    EXPECT_EQ(resources().findSprite("Twin"), nullptr);
    EXPECT_EQ(resources().findSprite(""), nullptr);
}

TEST_F(ResourceSpriteTest, FailedLoadKeepsTheTableAsItWas) {
    ASSERT_EQ(load(join(example()), "good"), 0);
    ASSERT_EQ(load(join(replaced(example(), 13, "[o")), "bad"), -1);
    ASSERT_EQ(load(join(example()), "next"), 0);
    EXPECT_EQ(resources().getSpriteCount(), 2);
    EXPECT_EQ(resources().findSprite("bad"), nullptr);
    EXPECT_NE(resources().findSprite("next"), nullptr);
}

TEST_F(ResourceSpriteTest, ShutDownDeletesTheSpritesAndStartUpBeginsAgain) {
    ASSERT_EQ(load(join(example())), 0);
    // TearDown() will shut the manager down again, which is why the test starts it once more
    // before it ends.
    resources().shutDown();
    EXPECT_EQ(resources().getSpriteCount(), 0);
    EXPECT_EQ(resources().findSprite("probe"), nullptr);
    EXPECT_EQ(resources().startUp(), 0);
    ASSERT_EQ(load(join(example())), 0);
    // The count is 1 and not 2, so nothing from before the shut-down is carried over.
    EXPECT_EQ(resources().getSpriteCount(), 1);
}

TEST_F(ResourceSpriteTest, FullSpriteTableRefusesTheNextSprite) {
    // A file without frames is enough to occupy an entry and keeps filling the table cheap.
    writeFile("tiny.txt", join({"frames 0", "width 1", "height 1", "charcolor red", "tilecolor red", "eof"}));
    for (int i = 0; i < qv::maxSprites; ++i) {
        ASSERT_EQ(resources().loadSprite("tiny.txt", "tiny" + std::to_string(i)), 0);
    }
    EXPECT_EQ(resources().loadSprite("tiny.txt", "one too many"), -1);
    EXPECT_EQ(resources().getSpriteCount(), qv::maxSprites);
    // A full table produces this one line and no further failure line.
    EXPECT_EQ(log(), Lines{"ResourceManager::loadSprite(): Error! Sprite array full."});
    // The label exists only if the table holds at least 1000 sprites, so lowering maxSprites below
    // that breaks this check.
    EXPECT_NE(resources().findSprite("tiny999"), nullptr);
}

// The readers on their own, as the loader calls them.
TEST_F(ResourceSpriteTest, ReadersCountOnlyTheLinesTheyAccept) {
    // Three lines, read as a number, as text, and then with the wrong keyword. The caller owns the
    // line counter and the readers raise it, so it carries on from one call to the next.
    std::istringstream stream("width 7\nheight x\nwidth 8\n");
    int lineCount = 0;
    EXPECT_EQ(resources().readLineInt(stream, lineCount, "width"), 7);
    EXPECT_EQ(lineCount, 1);
    EXPECT_EQ(resources().readLineStr(stream, lineCount, "height"), "x");
    EXPECT_EQ(lineCount, 2);
    // The third line starts with width, so the reader returns -1 and leaves the counter at 2.
    EXPECT_EQ(resources().readLineInt(stream, lineCount, "height"), -1);
    EXPECT_EQ(lineCount, 2);
    // Six characters are quoted because height has six, so the blank after width appears in the
    // message.
    EXPECT_EQ(log(), Lines{"ResourceManager::readLineInt(): Error! Found width , expected height."});
}

} // namespace
