/*
 * Drives GameInfo against real files in a test folder, comparing the bytes stored, the scores in
 * memory, the return codes and the log with what is expected. The usual path is to plant a file,
 * load it, set a score and save, then look at the disk through readFile or a second GameInfo. The
 * codes seen here are 0 for done, 1 for a save left pending behind a held lock, and -1 for a
 * failure or for damaged input. A save merges with what the file holds at that moment, so the
 * state of the disk just before save() matters as much as what load() read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <qv/core/LogManager.h>
#include <qv/files/FileLock.h>

#include "ForeignOwner.h"
#include "OddFile.h"
#include "PlayerFolderTest.h"
#include "shell/GameInfo.h"
#include "shell/GameInfoText.h"

namespace {

namespace fs = std::filesystem;

// Wraps the array so that expected scores can be written as a braced list in a call. Index 0 is
// level 1 of the file: {{120, 0, 7}} stands for the lines "bestscore 1 120", "bestscore 2 0" and
// "bestscore 3 7".
struct Scores {
    int level[GameInfo::levelCount];
};

// Uses EXPECT rather than ASSERT so that one wrong score does not hide the others. The message
// adds 1 because getBestScore() counts from 0 while the file counts levels from 1.
void expectScores(const GameInfo& info, const Scores& expected) {
    for (int level = 0; level < GameInfo::levelCount; ++level) {
        EXPECT_EQ(info.getBestScore(level), expected.level[level]) << "level " << level + 1;
    }
}

// The base class gets a folder name and a file name, and the tests then work through its file,
// dir, readFile, writeFile and logContains.
class GameInfoTest : public qvtest::PlayerFolderTest {
protected:
    GameInfoTest() : PlayerFolderTest("gameinfo-test", "gameinfo.txt") {}
};

// A first run has no file, and that is no error: load() returns 0 here, where damaged content
// gives -1.
TEST_F(GameInfoTest, AMissingFileQuietlyGivesTheDefaults) {
    GameInfo info(file);
    EXPECT_EQ(info.load(), 0);
    expectScores(info, {{0, 0, 0}});
    EXPECT_TRUE(logContains("No \"" + file + "\" yet"));
}

// Level 2 is never set and is still written as 0, so a save writes a line for each level, not just
// for those with a score.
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
    // The last case lists the levels in the order 3, 1, 2 and still has to give 5, 6, 7: a score
    // goes where its level number says, not where its line stands.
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

// The return code and the scores are separate answers: load() says -1 for damage and still keeps
// each score line it can accept.
TEST_F(GameInfoTest, ADamagedFileKeepsEveryValidScoreLine) {
    struct Case {
        const char* content;
        Scores kept;
    };
    // 99999999999 is beyond the 2147483647 of a 32-bit int, and its level stays 0 instead of being
    // cut to the largest value. Level 1 given as 1 and then as 9 ends as 9. When adding cases,
    // mind that a hex escape takes in every hex digit after it: \x01 can stand before the s of
    // "score", but not directly before a letter from a to f.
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
        // The 55 is there to be lost. For the empty text level 1 must read 0, so a load that fails
        // still has to clear what was in memory before.
        info.setBestScore(0, 55);
        EXPECT_EQ(info.load(), -1);
        expectScores(info, test.kept);
    }
}

// The damaged text still yields the 40 of level 1, which is saved together with the 30 set here.
// Its "new-field" line does not reach the new file and lives on only in the copy.
TEST_F(GameInfoTest, ADamagedFileIsKeptBesideItBeforeTheFirstSaveOnly) {
    const std::string damaged = "quorvel-gameinfo 2\nbestscore 1 40\nnew-field 12\n";
    writeFile(file, damaged);
    writeFile(file + ".bad", "an older damaged file\n");
    GameInfo info(file);
    EXPECT_EQ(info.load(), -1);
    info.setBestScore(1, 30);
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(readFile(file), "quorvel-gameinfo 1\nbestscore 1 40\nbestscore 2 30\nbestscore 3 0\n");
    // The newest copy takes the first name, the earlier one moves on.
    EXPECT_EQ(readFile(file + ".bad"), damaged);
    EXPECT_EQ(readFile(file + ".bad-2"), "an older damaged file\n");
    EXPECT_TRUE(logContains("its bytes are kept in \"" + file + ".bad\""));

    // The file is now the valid one written by the first save, so this save has nothing to keep. A
    // ".bad-3" would mean that it made another copy and pushed the two earlier ones along.
    info.setBestScore(2, 5);
    ASSERT_EQ(info.save(), 0);
    EXPECT_FALSE(fs::exists(file + ".bad-3"));
}

TEST_F(GameInfoTest, OldDamagedCopiesNeverStopASaveAndOnlyTheNewestFewAreKept) {
    writeFile(file + ".bad", "copy 1\n");
    // The contents are numbered like the names, so that each copy can be recognised after it has
    // moved: ".bad" holds "copy 1" and ".bad-2" holds "copy 2".
    for (int copy = 2; copy <= 100; ++copy) {
        writeFile(file + ".bad-" + std::to_string(copy), "copy " + std::to_string(copy) + "\n");
    }
    writeFile(file, "quorvel-gameinfo 1\nbestscore 1 7\ngarbage\n");
    GameInfo info(file);
    info.load();
    info.setBestScore(2, 9);
    ASSERT_EQ(info.save(), 0);
    // The 7 comes from the one good line of the damaged file and the 9 from memory, with level 2
    // left at 0.
    EXPECT_EQ(readFile(file), GameInfoText::format({7, 0, 9}));
    EXPECT_EQ(readFile(file + ".bad"), "quorvel-gameinfo 1\nbestscore 1 7\ngarbage\n");
    // Every kept copy has moved on by one name. The new copy takes ".bad", so ".bad-2" must now
    // hold "copy 1", ".bad-3" must hold "copy 2", and so on up to the number of copies kept.
    for (int copy = 2; copy <= qv::PlayerFile::keptDamagedCopies; ++copy) {
        EXPECT_EQ(readFile(file + ".bad-" + std::to_string(copy)), "copy " + std::to_string(copy - 1) + "\n");
    }
}

TEST_F(GameInfoTest, ACopyOfADamagedFileIsNoMoreReadableThanTheFile) {
    writeFile(file, "quorvel-gameinfo 1\nbestscore 1 7\ngarbage\n");
    // The mode is narrowed before the save, since the copy has to follow the bits of the file it
    // came from. A copy with default bits could let other users read what the file itself hid from
    // them.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    GameInfo info(file);
    info.load();
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(fs::status(file + ".bad").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(GameInfoTest, ALongValidFileKeepsEveryRecord) {
    struct Case {
        const char* name;
        // Number of newlines put after the records. Blank lines are allowed, so they make the file
        // longer without damaging it.
        std::size_t padding;
    };
    // Beyond the old 8 KiB limit, and beyond the reading cap itself.
    for (const Case& test : {Case{"twenty KiB", 20000}, Case{"past the cap", GameInfo::maxFileBytes + 10}}) {
        SCOPED_TRACE(test.name);
        writeFile(file, "quorvel-gameinfo 1\nbestscore 1 500\nbestscore 2 600\nbestscore 3 700\n" +
                            std::string(test.padding, '\n'));
        GameInfo info(file);
        // The result is not checked because it depends on the length: a file over the cap gives
        // -1, as AFileTooBigToBeTheGameInfoIsNotReadButKept shows. The three score lines at the
        // start must arrive in either case.
        info.load();
        expectScores(info, {{500, 600, 700}});
        info.setBestScore(0, 501);
        ASSERT_EQ(info.save(), 0);
        // The new file is just the formatted scores, with 500 raised to 501, so the padding is not
        // carried over.
        EXPECT_EQ(readFile(file), GameInfoText::format({501, 600, 700}));
    }
}

// Level 4 and "unlocked" are unknown here but do not count as damage, since load() gives 0 with
// all three known levels present. A bare "hello" after the same three scores does count, as the
// table of damaged files shows.
TEST_F(GameInfoTest, LinesOfALaterVersionAreKept) {
    writeFile(file, "quorvel-gameinfo 1\nbestscore 1 5\nbestscore 2 6\nbestscore 3 7\nbestscore 4 40\nunlocked 4\n");
    GameInfo info(file);
    EXPECT_EQ(info.load(), 0);
    info.setBestScore(2, 8);
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(readFile(file), "quorvel-gameinfo 1\nbestscore 1 5\nbestscore 2 6\nbestscore 3 8\nbestscore 4 40\nunlocked 4\n");
    // Even when the file lost them meanwhile, this copy writes back what it read.
    fs::remove(file);
    ASSERT_EQ(info.save(), 0);
    EXPECT_NE(readFile(file).find("bestscore 4 40\n"), std::string::npos);
}

// Two objects stand for two running copies of the game. Both load before either saves, so the
// second knows nothing of the 100 and the 10. The merge takes the higher score for each level: 100
// over 0, 200 over 0, and 10 over 5. Without it, the last save would wipe out the first one's
// records.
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
    // The target is relative, so it is looked up in the link's own folder. A save that simply
    // opened this name for writing would empty precious.txt.
    fs::create_symlink("precious.txt", file + ".tmp");
    GameInfo info(file);
    info.setBestScore(0, 9);
    ASSERT_EQ(info.save(), 0);
    EXPECT_EQ(readFile(dir + "/precious.txt"), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(file + ".tmp"));
    // Had the link been renamed into place as the finished file, the saved path would itself be a
    // link.
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST_F(GameInfoTest, ATemporaryLeftByACrashedSaveIsCleanedUp) {
    // Cut off in the middle of a line, as an interrupted write would leave it. Cleaning up is part
    // of save() itself, with no load() needed first. The plain ".tmp" name of the test before is
    // left alone, while this one with a suffix is removed.
    writeFile(dir + "/gameinfo.txt.tmp-abcdefgh", "quorvel-gameinfo 1\nbest");
    GameInfo info(file);
    ASSERT_EQ(info.save(), 0);
    EXPECT_FALSE(fs::exists(dir + "/gameinfo.txt.tmp-abcdefgh"));
}

TEST_F(GameInfoTest, ALockThatCannotBeUsedCostsNoRecord) {
    GameInfo info(file);
    info.setBestScore(0, 10);
    ASSERT_EQ(info.save(), 0);
    fs::remove(file + ".lock");
    // A folder cannot be opened as a lock file, so the attempt fails outright instead of finding
    // the lock held. That difference decides the result: a failed lock lets the save go ahead and
    // return 0, a held one makes it return 1.
    fs::create_directory(file + ".lock");
    info.setBestScore(0, 20);
    EXPECT_EQ(info.save(), 0);
    EXPECT_TRUE(logContains("was merged and replaced without the lock"));
    GameInfo reloaded(file);
    ASSERT_EQ(reloaded.load(), 0);
    EXPECT_EQ(reloaded.getBestScore(0), 20);
}

TEST_F(GameInfoTest, ALockHeldElsewhereLeavesTheSavePendingWithoutWaiting) {
    // The lock is held by the same process that saves, so the test needs two FileLock objects to
    // exclude each other within one process. A lock owned by the process as a whole would let
    // GameInfo straight in.
    qv::FileLock other;
    std::string failure;
    ASSERT_EQ(other.tryAcquire(file + ".lock", failure), qv::FileLock::Attempt::held) << failure;
    GameInfo info(file);
    info.setBestScore(1, 44);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(info.save(), 1);
    EXPECT_EQ(info.savePending(), 1);
    // The clock started before save(), so the half second covers both attempts together.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(info.isSavePending());
    EXPECT_FALSE(fs::exists(file));
    // Until this release nothing at all is on disk. Afterwards savePending() writes the score
    // still held in memory, without a new call to save().
    other.release();
    EXPECT_EQ(info.savePending(), 0);
    EXPECT_FALSE(info.isSavePending());
    EXPECT_EQ(readFile(file), GameInfoText::format({0, 44, 0}));
}

TEST_F(GameInfoTest, APendingRecordIsSavedBeforeTheGameEndsEvenWhileTheLockIsHeld) {
    qv::FileLock other;
    std::string failure;
    ASSERT_EQ(other.tryAcquire(file + ".lock", failure), qv::FileLock::Attempt::held) << failure;
    GameInfo info(file);
    info.setBestScore(2, 12);
    ASSERT_EQ(info.save(), 1);
    // The other lock is still held here. An ordinary save() answers 1 and leaves the score for
    // later, but at exit there is no later, so this call writes without the lock.
    EXPECT_EQ(info.saveBeforeExit(), 0);
    EXPECT_EQ(readFile(file), GameInfoText::format({0, 0, 12}));
    EXPECT_TRUE(logContains("was merged and replaced without the lock"));
}

TEST_F(GameInfoTest, AFailedSaveLeavesTheOldFileWholeAndIsToldOnTheTerminalOnce) {
    GameInfo info(file);
    info.setBestScore(0, 10);
    ASSERT_EQ(info.save(), 0);
    // A file that cannot be read nor kept in a copy (a folder with something in it) is not replaced.
    fs::remove(file);
    // The folder inside keeps this one from being empty, and a rename cannot replace a folder that
    // is not empty.
    fs::create_directories(file + "/inside");
    info.setBestScore(0, 20);
    testing::internal::CaptureStderr();
    EXPECT_EQ(info.save(), -1);
    EXPECT_EQ(info.save(), -1);
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(logContains("GameInfo::save(): Error! Could not save \"" + file + "\""));
    EXPECT_NE(terminal.find("best scores cannot be saved to \"" + file + "\""), std::string::npos) << terminal;
    // The first and the last match are at the same place, so the message appears once although
    // save() failed twice. Both searches would also agree if nothing were found, which the check
    // before this one rules out.
    EXPECT_EQ(terminal.find("cannot be saved"), terminal.rfind("cannot be saved")) << terminal;
    EXPECT_TRUE(fs::is_directory(file + "/inside"));
    // The score stays in memory after the failure, so a later save can still write it.
    EXPECT_EQ(info.getBestScore(0), 20);
}

TEST_F(GameInfoTest, AFailedSaveIsToldOnTheTerminalWhenTheLogCannotSayIt) {
    // With the log closed, the terminal is the one place left for the message, so the check reads
    // stderr instead of calling logContains.
    qv::LogManager::getInstance().shutDown();
    fs::create_directories(file + "/inside");
    GameInfo info(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(info.save(), -1);
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_NE(terminal.find("cannot be saved to \"" + file + "\""), std::string::npos) << terminal;
}

TEST_F(GameInfoTest, ALinkPlantedInThePlaceOfTheFileIsNeitherReadNorCopiedNorReplaced) {
    writeFile(dir + "/private.txt", "the player's secret\n");
    fs::permissions(dir + "/private.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("private.txt", file);
    GameInfo info(file);
    EXPECT_EQ(info.load(), -1);
    EXPECT_TRUE(logContains("is a symbolic link"));
    info.setBestScore(0, 3);
    EXPECT_EQ(info.save(), -1);
    EXPECT_EQ(info.getBestScore(0), 3);
    EXPECT_TRUE(fs::is_symlink(file));
    // symlink_status looks at the name itself. A plain exists(path) follows links, so a link at
    // ".bad" that leads nowhere would pass for no file at all.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".bad")));
    EXPECT_EQ(readFile(dir + "/private.txt"), "the player's secret\n");
}

TEST_F(GameInfoTest, AFolderOfAnotherUserTakesNoSave) {
    // Handed to another user by root; anyone else takes one of root's own.
    const std::string theirs = qvtest::ForeignOwner::folder(dir);
    ASSERT_FALSE(theirs.empty()) << "no folder of another user's to test with";
    // The folder may be one that other runs use too, so the process number keeps this name apart
    // from theirs.
    const std::string inTheirs = theirs + "/gameinfo-" + std::to_string(::getpid()) + ".txt";
    GameInfo info(inTheirs);
    info.setBestScore(0, 900);
    EXPECT_EQ(info.save(), -1);
    EXPECT_TRUE(logContains("lies in the folder \"" + theirs + "\", which belongs to another user"));
    EXPECT_FALSE(fs::exists(inTheirs));
    // The refusal must come before the lock is made, so that not even a lock file is left in
    // someone else's folder.
    EXPECT_FALSE(fs::exists(inTheirs + ".lock"));
    EXPECT_EQ(info.getBestScore(0), 900);
}

TEST_F(GameInfoTest, AFileOfAnotherUserIsNeitherReadNorReplaced) {
    // Written before the file is given away. The 900s are higher than the 3 set later, so they
    // would show in memory if the file were read.
    writeFile(file, GameInfoText::format({900, 900, 900}));
    if (!qvtest::ForeignOwner::giveAway(file)) {
        GTEST_SKIP() << "only root can give a file to another user (the test command runs this as root too)";
    }
    GameInfo info(file);
    EXPECT_EQ(info.load(), -1);
    expectScores(info, {{0, 0, 0}});
    EXPECT_TRUE(logContains("belongs to another user"));
    info.setBestScore(0, 3);
    EXPECT_EQ(info.save(), -1);
    EXPECT_EQ(readFile(file), GameInfoText::format({900, 900, 900}));
    EXPECT_EQ(qvtest::ForeignOwner::ownerOf(file), qvtest::ForeignOwner::otherUser());
}

TEST_F(GameInfoTest, OddFilesAreRefusedOnLoadAndNeverLostOnSave) {
    for (const qvtest::OddFileCase& odd : qvtest::oddFileCases()) {
        SCOPED_TRACE(odd.name);
        // Each case starts with an empty folder, or a ".bad" left by the case before would satisfy
        // the checks below.
        fs::remove_all(dir);
        fs::create_directory(dir);
        ASSERT_TRUE(qvtest::makeOddFile(odd.kind, file));
        GameInfo info(file);
        EXPECT_EQ(info.load(), -1);
        // A link in the file's place is refused as a link, wherever it leads.
        EXPECT_TRUE(logContains(fs::is_symlink(file) ? "is a symbolic link" : odd.reason));
        info.setBestScore(0, 3);
        // Both outcomes are accepted because they depend on the kind of file: it is either moved
        // aside and replaced, or left in place with the save refused. What may not happen is a
        // replacement without a copy.
        if (info.save() == 0) {
            // Whatever stood there is kept under another name.
            EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad")));
            EXPECT_EQ(readFile(file), GameInfoText::format({3, 0, 0}));
            EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        } else {
            // Or it could not be kept, and so it was not replaced.
            EXPECT_TRUE(logContains("the previous file is kept"));
        }
    }
}

// The player (or a tool) may have left the file with any bits: the save that replaces it is the
// player's to read again, and no one else's.
TEST_F(GameInfoTest, AFileOfAnyModeIsReplacedByAPrivateOneTheNextRunReads) {
    const fs::perms everyone = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    for (const fs::perms before :
         {fs::perms::none, fs::perms::owner_read, fs::perms::owner_write, everyone}) {
        // fs::perms is a scoped enum with no output of its own, hence the cast. It prints in
        // decimal, so owner_read, octal 400, appears as 256.
        SCOPED_TRACE(static_cast<int>(before));
        fs::remove_all(dir);
        fs::create_directory(dir);
        writeFile(file, GameInfoText::format({5, 6, 7}));
        fs::permissions(file, before);
        GameInfo info(file);
        info.load(); // fails unless the owner may read it, or is root
        info.setBestScore(0, 900);
        ASSERT_EQ(info.save(), 0);
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        // Levels 2 and 3 depend on whether the file could be read: with no permission bits root
        // still gets 6 and 7, while an ordinary user may end with 0 and 0. The test therefore
        // takes the scores from memory and asks that the file and the next run agree with them.
        const int scores[GameInfo::levelCount] = {info.getBestScore(0), info.getBestScore(1),
                                                  info.getBestScore(2)};
        EXPECT_EQ(scores[0], 900);
        EXPECT_EQ(readFile(file), GameInfoText::format(scores));
        GameInfo next(file);
        EXPECT_EQ(next.load(), 0);
        expectScores(next, {{scores[0], scores[1], scores[2]}});
    }
}

TEST_F(GameInfoTest, AFileTooBigToBeTheGameInfoIsNotReadButKept) {
    writeFile(file, std::string(GameInfo::maxFileBytes + 1, '\n'));
    GameInfo info(file);
    EXPECT_EQ(info.load(), -1);
    EXPECT_TRUE(logContains("is larger than"));
    ASSERT_EQ(info.save(), 0);
    // The exact size shows that the whole file was kept, not a copy cut off at the reading cap.
    EXPECT_EQ(fs::file_size(file + ".bad"), static_cast<std::uintmax_t>(GameInfo::maxFileBytes + 1));
}

} // namespace
