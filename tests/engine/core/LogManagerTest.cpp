#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Constants.h"
#include "GameManager.h"
#include "LogManager.h"

namespace {

std::string readLog() {
    std::ifstream file(qv::logFileName);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class LogManagerTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(log.logMessage("after shut-down"), -1);
    log.startUp();
    log.logMessage("second run");
    log.shutDown();
    const std::string content = readLog();
    EXPECT_EQ(content.find("first run"), std::string::npos);
    EXPECT_NE(content.find("second run"), std::string::npos);
}

} // namespace
