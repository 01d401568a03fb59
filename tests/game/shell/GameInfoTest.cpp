#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/GameInfo.h"

namespace {

void writeFile(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameInfoTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove(file); }
    void TearDown() override { std::filesystem::remove(file); }
    const std::string file = "gameinfo-test.txt";
};

TEST_F(GameInfoTest, AMissingFileQuietlyGivesTheDefaults) {
    GameInfo info(file);
    EXPECT_EQ(info.load(), 0);
    for (int level = 0; level < GameInfo::levelCount; ++level) {
        EXPECT_EQ(info.getBestScore(level), 0);
    }
}

TEST_F(GameInfoTest, ScoresSurviveASaveAndALoad) {
    GameInfo saved(file);
    saved.setBestScore(0, 120);
    saved.setBestScore(2, 7);
    ASSERT_EQ(saved.save(), 0);
    EXPECT_EQ(readFile(file), "quorvel-gameinfo 1\nbestscore 1 120\nbestscore 2 0\nbestscore 3 7\n");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    GameInfo loaded(file);
    ASSERT_EQ(loaded.load(), 0);
    EXPECT_EQ(loaded.getBestScore(0), 120);
    EXPECT_EQ(loaded.getBestScore(1), 0);
    EXPECT_EQ(loaded.getBestScore(2), 7);
}

TEST_F(GameInfoTest, MalformedFilesGiveTheDefaultsAndReportFailure) {
    const char* cases[] = {
        "",
        "garbage\n",
        "quorvel-gameinfo 2\nbestscore 1 1\nbestscore 2 2\nbestscore 3 3\n",
        "quorvel-gameinfo 1\nbestscore 1 1\nbestscore 2 2\n",                 // a level missing
        "quorvel-gameinfo 1\nbestscore 1 1\nbestscore 1 2\nbestscore 3 3\n",  // a level twice
        "quorvel-gameinfo 1\nbestscore 1 -5\nbestscore 2 2\nbestscore 3 3\n", // negative
        "quorvel-gameinfo 1\nbestscore 4 1\nbestscore 2 2\nbestscore 3 3\n",  // no such level
        "quorvel-gameinfo 1\nbestscore 1 99999999999\nbestscore 2 2\nbestscore 3 3\n",
        "quorvel-gameinfo 1\nbestscore 1 1 extra\nbestscore 2 2\nbestscore 3 3\n",
        "quorvel-gameinfo 1\nbestscore 1 x\nbestscore 2 2\nbestscore 3 3\n",
        "quorvel-gameinfo 1\nbestscore 1 1\nbestscore 2 2\nbestscore 3 3\n\n", // trailing blank line
        "\x7f\x45\x4c\x46\x02\x01",
    };
    for (const char* content : cases) {
        SCOPED_TRACE(content);
        writeFile(file, content);
        GameInfo info(file);
        info.setBestScore(0, 55);
        EXPECT_EQ(info.load(), -1);
        EXPECT_EQ(info.getBestScore(0), 0);
        EXPECT_EQ(info.getBestScore(1), 0);
    }
}

TEST_F(GameInfoTest, AFailedSaveLeavesTheOldFileWhole) {
    GameInfo info(file);
    info.setBestScore(0, 10);
    ASSERT_EQ(info.save(), 0);
    // A directory where the temporary file should go makes the write fail.
    std::filesystem::create_directory(file + ".tmp");
    info.setBestScore(0, 20);
    EXPECT_EQ(info.save(), -1);
    std::filesystem::remove(file + ".tmp");
    GameInfo reloaded(file);
    ASSERT_EQ(reloaded.load(), 0);
    EXPECT_EQ(reloaded.getBestScore(0), 10);
}

} // namespace
