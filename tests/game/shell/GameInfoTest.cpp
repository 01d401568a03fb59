#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogLines.h"
#include "LogManager.h"
#include "OddFile.h"
#include "shell/GameInfo.h"
#include "shell/GameInfoText.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Scores {
    int level[GameInfo::levelCount];
};

void expectScores(const GameInfo& info, const Scores& expected) {
    for (int level = 0; level < GameInfo::levelCount; ++level) {
        EXPECT_EQ(info.getBestScore(level), expected.level[level]) << "level " << level + 1;
    }
}

// A clean directory of its own with a started log, since the game info logs what it does.
class GameInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directory(dir);
        qv::LogManager::getInstance().startUp();
        qv::LogManager::getInstance().setFlushEachLine(true);
    }
    void TearDown() override {
        qv::LogManager::getInstance().shutDown();
        fs::remove_all(dir);
    }
    static bool logContains(const std::string& text) { return qvtest::LogLines::contains(text); }

    const std::string dir = "gameinfo-test";
    const std::string file = dir + "/gameinfo.txt";
};

TEST_F(GameInfoTest, AMissingFileQuietlyGivesTheDefaults) {
    GameInfo info(file);
    EXPECT_EQ(info.load(), 0);
    expectScores(info, {{0, 0, 0}});
    EXPECT_TRUE(logContains("No \"" + file + "\" yet"));
}

TEST_F(GameInfoTest, ScoresSurviveASaveAndALoad) {
    GameInfo saved(file);
    saved.setBestScore(0, 120);
    saved.setBestScore(2, 7);
    ASSERT_EQ(saved.save(), 0);
    EXPECT_EQ(readFile(file), "quorvel-gameinfo 1\nbestscore 1 120\nbestscore 2 0\nbestscore 3 7\n");
    EXPECT_TRUE(logContains("GameInfo::save(): Best scores 120, 0, 7 saved to \"" + file + "\"."));

    GameInfo loaded(file);
    ASSERT_EQ(loaded.load(), 0);
    expectScores(loaded, {{120, 0, 7}});
    EXPECT_TRUE(logContains("GameInfo::load(): Best scores 120, 0, 7 read from \"" + file + "\"."));
    // Nothing but the file and its lock stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(GameInfoTest, WhatPeopleAndTheirEditorsWriteReadsWhole) {
    const char* cases[] = {
        "quorvel-gameinfo 1\r\nbestscore 1 5\r\nbestscore 2 6\r\nbestscore 3 7\r\n", // CRLF
        "\xEF\xBB\xBFquorvel-gameinfo 1\nbestscore 1 5\nbestscore 2 6\nbestscore 3 7\n", // byte-order mark
        "quorvel-gameinfo 1  \nbestscore 1 5 \t\nbestscore 2 6\nbestscore 3 7   \n",    // trailing spaces
        "\nquorvel-gameinfo 1\n\nbestscore 1 5\n\n\nbestscore 2 6\nbestscore 3 7\n\n",  // blank lines
        "quorvel-gameinfo 1\nbestscore 1 5\nbestscore 2 6\nbestscore 3 7",              // no final newline
        "  quorvel-gameinfo\t1\nbestscore  1   5\n\tbestscore 2 6\nbestscore 3 7\n",    // spaces and tabs
        "\xEF\xBB\xBFquorvel-gameinfo 1\r\n\r\nbestscore 3 7 \r\nbestscore 1 5\r\nbestscore 2 6", // all, any order
    };
    for (const char* content : cases) {
        SCOPED_TRACE(content);
        writeFile(file, content);
        GameInfo info(file);
        EXPECT_EQ(info.load(), 0);
        expectScores(info, {{5, 6, 7}});
    }
}

TEST_F(GameInfoTest, ADamagedFileKeepsEveryValidScoreLine) {
    struct Case {
        const char* content;
        Scores kept;
    };
    const Case cases[] = {
        {"", {{0, 0, 0}}},
        {"garbage\n", {{0, 0, 0}}},
        {"quorvel-gameinfo 2\nbestscore 1 1\nbestscore 2 2\nbestscore 3 3\n", {{1, 2, 3}}},
        {"bestscore 1 1\nbestscore 2 2\nbestscore 3 3\n", {{1, 2, 3}}}, // no header
        {"quorvel-gameinfo 1\nbestscore 1 1\nbestscore 2 2\n", {{1, 2, 0}}},                 // a level missing
        {"quorvel-gameinfo 1\nbestscore 1 1\nbestscore 1 9\nbestscore 3 3\n", {{9, 0, 3}}},  // a level twice
        {"quorvel-gameinfo 1\nbestscore 1 -5\nbestscore 2 2\nbestscore 3 3\n", {{0, 2, 3}}}, // negative
        {"quorvel-gameinfo 1\nbestscore 4 1\nbestscore 2 2\nbestscore 3 3\n", {{0, 2, 3}}},  // no such level
        {"quorvel-gameinfo 1\nbestscore 1 99999999999\nbestscore 2 2\nbestscore 3 3\n", {{0, 2, 3}}},
        {"quorvel-gameinfo 1\nbestscore 1 1 extra\nbestscore 2 2\nbestscore 3 3\n", {{0, 2, 3}}},
        {"quorvel-gameinfo 1\nbestscore 1 x\nbestscore 2 2\nbestscore 3 3\n", {{0, 2, 3}}},
        {"quorvel-gameinfo 1\nbestscore 1 1\nbestscore 2 2\nbestscore 3 3\nhello\n", {{1, 2, 3}}},
        {"quorvel-gameinfo 1\nbestscore 1 1\nbest\x01score 2 2\nbestscore 3 3\n", {{1, 0, 3}}},
        {"\x7f\x45\x4c\x46\x02\x01", {{0, 0, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.content);
        writeFile(file, test.content);
        GameInfo info(file);
        info.setBestScore(0, 55);
        EXPECT_EQ(info.load(), -1);
        expectScores(info, test.kept);
    }
}

TEST_F(GameInfoTest, ADamagedFileIsKeptBesideItBeforeTheFirstSaveOnly) {
    const std::string damaged = "quorvel-gameinfo 2\nbestscore 1 40\nnew-field 12\n";
    writeFile(file, damaged);
    writeFile(file + ".bad", "an older damaged file\n");
    GameInfo info(file);
    EXPECT_EQ(info.load(), -1);
    info.setBestScore(1, 30);
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(readFile(file), "quorvel-gameinfo 1\nbestscore 1 40\nbestscore 2 30\nbestscore 3 0\n");
    // The earlier copy is never overwritten.
    EXPECT_EQ(readFile(file + ".bad"), "an older damaged file\n");
    EXPECT_EQ(readFile(file + ".bad-2"), damaged);
    EXPECT_TRUE(logContains("its bytes are kept in \"" + file + ".bad-2\""));

    info.setBestScore(2, 5);
    ASSERT_EQ(info.save(), 0);
    EXPECT_FALSE(fs::exists(file + ".bad-3"));
}

TEST_F(GameInfoTest, SavingKeepsTheHigherScoreOfEachLevelFromTheFile) {
    GameInfo first(file);
    GameInfo second(file);
    ASSERT_EQ(first.load(), 0);
    ASSERT_EQ(second.load(), 0);
    first.setBestScore(0, 100);
    first.setBestScore(2, 10);
    ASSERT_EQ(first.save(), 0);
    second.setBestScore(1, 200);
    second.setBestScore(2, 5);
    ASSERT_EQ(second.save(), 0);
    EXPECT_EQ(readFile(file), "quorvel-gameinfo 1\nbestscore 1 100\nbestscore 2 200\nbestscore 3 10\n");
    // The copy that saved last now also shows the other's records.
    expectScores(second, {{100, 200, 10}});
}

TEST_F(GameInfoTest, SavingNeverWritesThroughWhatLiesAtATemporaryName) {
    writeFile(dir + "/precious.txt", "keep me\n");
    fs::create_symlink("precious.txt", file + ".tmp");
    GameInfo info(file);
    info.setBestScore(0, 9);
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(readFile(dir + "/precious.txt"), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(file + ".tmp"));
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST_F(GameInfoTest, ATemporaryLeftByACrashedSaveIsCleanedUp) {
    writeFile(dir + "/gameinfo.txt.tmp-abcdefgh", "quorvel-gameinfo 1\nbest");
    GameInfo info(file);
    ASSERT_EQ(info.save(), 0);
    EXPECT_FALSE(fs::exists(dir + "/gameinfo.txt.tmp-abcdefgh"));
}

TEST_F(GameInfoTest, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
    GameInfo info(file);
    info.setBestScore(0, 10);
    ASSERT_EQ(info.save(), 0);
    // A directory where the lock file should be makes the save fail.
    fs::remove(file + ".lock");
    fs::create_directory(file + ".lock");
    info.setBestScore(0, 20);
    EXPECT_EQ(info.save(), -1);
    EXPECT_TRUE(logContains("GameInfo::save(): Error! Could not save \"" + file + "\""));
    fs::remove(file + ".lock");
    GameInfo reloaded(file);
    ASSERT_EQ(reloaded.load(), 0);
    EXPECT_EQ(reloaded.getBestScore(0), 10);
    // The record is still held and reaches the file at the next save that works.
    ASSERT_EQ(info.save(), 0);
    ASSERT_EQ(reloaded.load(), 0);
    EXPECT_EQ(reloaded.getBestScore(0), 20);
}

TEST_F(GameInfoTest, AFailedSaveIsToldOnTheTerminalWhenTheLogCannotSayIt) {
    qv::LogManager::getInstance().shutDown();
    fs::create_directory(file + ".lock");
    GameInfo info(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(info.save(), -1);
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_NE(terminal.find("could not save \"" + file + "\""), std::string::npos) << terminal;
}

TEST_F(GameInfoTest, OddFilesAreRefusedOnLoadAndNeverLostOnSave) {
    for (const qvtest::OddFileCase& odd : qvtest::oddFileCases()) {
        SCOPED_TRACE(odd.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        ASSERT_TRUE(qvtest::makeOddFile(odd.kind, file));
        GameInfo info(file);
        EXPECT_EQ(info.load(), -1);
        EXPECT_TRUE(logContains(odd.reason));
        info.setBestScore(0, 3);
        if (info.save() == 0) {
            // Whatever stood there is kept under another name.
            EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad")));
            EXPECT_EQ(readFile(file), GameInfoText::format({3, 0, 0}));
        } else {
            // Or it could not be kept, and so it was not replaced.
            EXPECT_TRUE(logContains("the previous file is kept"));
        }
    }
}

TEST_F(GameInfoTest, AFileTooBigToBeTheGameInfoIsNotReadButKept) {
    writeFile(file, std::string(GameInfo::maxFileBytes + 1, '\n'));
    GameInfo info(file);
    EXPECT_EQ(info.load(), -1);
    EXPECT_TRUE(logContains("is larger than"));
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(fs::file_size(file + ".bad"), static_cast<std::uintmax_t>(GameInfo::maxFileBytes + 1));
}

} // namespace
