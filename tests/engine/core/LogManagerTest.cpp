/*
 * Checks the log file from outside: what a line looks like, what a restart does to the old file,
 * where messages go when the file cannot be used, and which characters and permissions end up on
 * disk. Tests that read while the log is open switch on flushing for each line; the others shut
 * the log down first, so that the text has reached the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <qv/core/Constants.h>
#include <qv/core/LogManager.h>
#include <qv/loop/GameManager.h>

namespace {

// Returns the whole file, or an empty string when it cannot be opened.
std::string readLog() {
    std::ifstream file(qv::logFileName);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class LogManagerTest : public ::testing::Test {
protected:
    // The manager is a single instance, so a log left open would carry over into the next test.
    void TearDown() override { log.shutDown(); }
    qv::LogManager& log = qv::LogManager::getInstance();
};

TEST_F(LogManagerTest, RefusesToWriteWhenNotStarted) {
    EXPECT_EQ(log.logMessage("nothing"), -1);
}

TEST_F(LogManagerTest, WritesTimeStepAndFormattedMessagePerLine) {
    ASSERT_EQ(log.startUp(), 0);
    log.setFlushEachLine(true);
    const int written = log.logMessage("value %d and %s", 42, "text");
    const std::string content = readLog();
    // "HH:MM:SS <step> value 42 and text\n": the count leaves out the newline.
    const std::string expected =
        " " + std::to_string(qv::GameManager::getInstance().getStepCount()) + " value 42 and text\n";
    // The first 8 characters are the time, which a test cannot predict. At step 0 the rest is " 0
    // value 42 and text\n", 21 characters, so the file holds 29 and written is 28. Stopping here
    // on a mismatch also keeps substr(8) from throwing on a shorter text.
    ASSERT_EQ(content.size(), 8 + expected.size());
    EXPECT_EQ(written, static_cast<int>(content.size()) - 1);
    EXPECT_EQ(content.substr(8), expected);
    EXPECT_EQ(content[2], ':');
    EXPECT_EQ(content[5], ':');
}

TEST_F(LogManagerTest, AFormatWithoutConversionsIsWrittenUnchanged) {
    log.startUp();
    log.setFlushEachLine(true);
    log.logMessage("100 percent: plain");
    EXPECT_NE(readLog().find(" 100 percent: plain\n"), std::string::npos);
}

TEST_F(LogManagerTest, EachStartReplacesThePreviousLog) {
    log.startUp();
    log.logMessage("first run");
    log.shutDown();
    // Between two runs the manager refuses messages just as it does before the first start.
    EXPECT_EQ(log.logMessage("after shut-down"), -1);
    log.startUp();
    log.logMessage("second run");
    log.shutDown();
    const std::string content = readLog();
    EXPECT_EQ(content.find("first run"), std::string::npos);
    EXPECT_NE(content.find("second run"), std::string::npos);
}

// A log the game cannot or may not write is no reason to stop: its lines go to standard error,
// which says why once, and nothing behind a link or of another user is touched.
TEST_F(LogManagerTest, AnUnusableLogGoesToStandardErrorAndNothingIsWrittenThroughALink) {
    namespace fs = std::filesystem;
    // One obstacle placed under the log's name: make creates it, and reason is a piece of the
    // explanation expected on standard error. The lambdas capture nothing, which lets them convert
    // to plain function pointers.
    struct Case {
        const char* name;
        void (*make)();
        const char* reason;
    };
    const Case cases[] = {
        {"a link to the player's file",
         [] {
             // The temporary stream closes at the end of the statement, so the file is complete
             // before the link to it is made.
             std::ofstream("players-file.txt") << "keep me\n";
             fs::create_symlink("players-file.txt", qv::logFileName);
         },
         "symbolic link"},
        {"a second name of the player's file",
         [] {
             std::ofstream("players-file.txt") << "keep me\n";
             fs::create_hard_link("players-file.txt", qv::logFileName);
         },
         "hard links"},
        {"a folder", [] { fs::create_directory(qv::logFileName); }, "s a directory"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // For a link this removes the link and not its target, so players-file.txt survives to be
        // checked at the end.
        fs::remove_all(qv::logFileName);
        test.make();
        // Capturing starts before startUp because the explanation may be printed before the first
        // message.
        testing::internal::CaptureStderr();
        // Falling back to standard error still counts as a successful start.
        EXPECT_EQ(log.startUp(), 0);
        EXPECT_TRUE(log.isOnStandardError());
        EXPECT_GT(log.logMessage("still told"), 0);
        log.shutDown();
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_NE(terminal.find("cannot write the log file \"quorvel.log\""), std::string::npos) << terminal;
        EXPECT_NE(terminal.find(test.reason), std::string::npos) << terminal;
        EXPECT_NE(terminal.find(" still told\n"), std::string::npos) << terminal;
        fs::remove_all(qv::logFileName);
    }
    std::ifstream players("players-file.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(players), std::istreambuf_iterator<char>()), "keep me\n");
}

// What a message carries (a folder's name, a file's words) may hold any byte: a line end in it
// must not start a line that looks like the game's own, nor a terminal's escape reach the reader.
TEST_F(LogManagerTest, ControlCharactersInAMessageAreEscaped) {
    ASSERT_EQ(log.startUp(), 0);
    log.setFlushEachLine(true);
    // The argument tries a line end followed by a made-up time and step, a tab, a terminal colour
    // sequence, the delete character and a two-byte UTF-8 letter.
    log.logMessage("folder \"%s\" ok", "a\n00:00:00 0 forged\r\tb\x1b[31m\x7f\xc3\xa9");
    const std::string content = readLog();
    // The only line end in the file must be its last character, so the message stayed on one line.
    EXPECT_EQ(content.find('\n'), content.size() - 1) << content;
    // Control characters appear as visible escapes such as \x1b, while the bytes c3 a9 of the
    // letter pass through unchanged.
    EXPECT_NE(content.find(" folder \"a\\n00:00:00 0 forged\\r\\tb\\x1b[31m\\x7f\xc3\xa9\" ok\n"),
              std::string::npos)
        << content;
}

TEST_F(LogManagerTest, TheLogIsPrivate) {
    // Opening an existing file would keep its permissions; removing it first makes the test see
    // those a new log is given.
    std::filesystem::remove(qv::logFileName);
    ASSERT_EQ(log.startUp(), 0);
    EXPECT_EQ(std::filesystem::status(qv::logFileName).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
