// The replays folder: the latest runs under numbers of their own, never more than the folder keeps,
// each level's best run apart from them, and the player's-files rules for all of it. Then the
// keeper, which writes off the game's thread and takes turns with another copy of the game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <qv/files/FileLock.h>
#include <qv/replay/ReplayFile.h>

#include "PlayerFolderTest.h"
#include "replays/ReplayKeeper.h"
#include "replays/ReplayShelf.h"

namespace {

namespace fs = std::filesystem;

// The seed follows the score, so two runs that differ in score differ in their seed as well: score
// 50 gives seed 1284. A comparison of whole replays then also notices a run saved under the wrong
// name.
qv::Replay runOf(int level, std::int32_t score, qv::ReplayOutcome outcome = qv::ReplayOutcome::won) {
    qv::Replay replay;
    replay.gameVersion = "test";
    replay.level = level;
    replay.seed = 1234u + static_cast<std::uint32_t>(score);
    qv::InputFrame frame;
    frame.cellX = 3;
    // The frames appended here and the steps set below must stay the same number, 40, which the
    // keeper's log line is later expected to show.
    replay.appendFrames(frame, 40);
    replay.outcome = outcome;
    replay.steps = 40;
    replay.score = score;
    replay.digests = {7u};
    return replay;
}

// Strips the folders and keeps the order given, so a comparison against the result also checks the
// order in which the shelf lists its runs.
std::vector<std::string> namesIn(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        names.push_back(fs::path(path).filename().string());
    }
    return names;
}

// Builds the expected name on its own instead of asking the shelf: number 1 of level 2 becomes
// run-000001-level2.qvreplay. Even two eleven-character numbers make 41 characters, so the buffer
// of 64 cuts nothing off.
std::string runName(int number, int level) {
    char name[64];
    std::snprintf(name, sizeof name, "run-%06d-level%d.qvreplay", number, level);
    return name;
}

// Asks with lstat, so a link reports its own mode and not that of its target. A path that cannot
// be read gives -1, which no masked mode can equal.
int modeOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

class ReplayShelfTest : public qvtest::PlayerFolderTest {
protected:
    ReplayShelfTest() : PlayerFolderTest("replay-shelf-test", "replays") {}
    // The base's path serves as a folder here. One test puts a link in its place and another a
    // file, so the folder must not be there when a test begins.
    std::string folder() const { return file; }
    // The contents are no replay on purpose: the shelf has to number, list and drop runs by their
    // names alone.
    void plant(const std::string& name) const {
        fs::create_directories(folder());
        writeFile(folder() + "/" + name, "not a replay");
    }
    // A failed read is reported with its path but does not stop the test, since a function that
    // returns a value cannot use ASSERT. The caller's own comparison then runs on whatever was
    // read.
    qv::Replay readBack(const std::string& path) const {
        qv::Replay replay;
        EXPECT_TRUE(qv::ReplayFile::read(path, replay, true).ok()) << path;
        return replay;
    }
};

TEST_F(ReplayShelfTest, ARunIsWrittenPrivatelyIntoAPrivateFolderUnderTheNextNumber) {
    const ReplayShelf shelf(folder());
    const ReplayShelf::Kept first = shelf.keepRun(runOf(2, 50, qv::ReplayOutcome::givenUp));
    ASSERT_TRUE(first.written) << first.failure;
    EXPECT_EQ(fs::path(first.path).filename(), "run-000001-level2.qvreplay");
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(first.path), 0600);
    EXPECT_EQ(readBack(first.path), runOf(2, 50, qv::ReplayOutcome::givenUp));

    // Numbers follow the highest run there, whatever else the folder holds.
    for (const char* other : {"run-000041-level1.qvreplay", "run-7.qvreplay", "run-x.qvreplay", "run-99.txt",
                              "runs-500.qvreplay", "best-level1.qvreplay", "notes.txt"}) {
        plant(other);
    }
    // Among the planted names 41 is the highest that counts, so the next is 42. The 500 sits
    // behind another prefix and the 99 before another ending, and neither moves the numbering.
    const ReplayShelf::Kept next = shelf.keepRun(runOf(1, 10));
    ASSERT_TRUE(next.written) << next.failure;
    EXPECT_EQ(fs::path(next.path).filename(), "run-000042-level1.qvreplay");
    // The order is by number and not by text: as text, run-7 would come after run-000042. A run
    // name without a level is still listed, while run-x, which has no number, is not.
    EXPECT_EQ(namesIn(shelf.runs()), (std::vector<std::string>{runName(1, 2), "run-7.qvreplay", runName(41, 1),
                                                               runName(42, 1)}));
}

TEST_F(ReplayShelfTest, OnlyTheLatestRunsAreKeptAndNothingElseIsDropped) {
    struct Case {
        int before;         // numbered runs there, 1 to before
        int firstKept;      // the oldest left after one more run
    };
    // The last case traced: runs 1 to keptRuns + 3 are there and the new one becomes keptRuns + 4.
    // Keeping the latest keptRuns of them leaves number 5 as the oldest, so four files go in one
    // call.
    const Case cases[] = {
        {0, 1},
        {ReplayShelf::keptRuns - 1, 1},
        {ReplayShelf::keptRuns, 2},
        // A folder that holds more (another version kept more) is brought back to the number.
        {ReplayShelf::keptRuns + 3, 5},
    };
    for (const Case& c : cases) {
        // Each case needs an empty folder, or the runs left by the case before would raise the
        // next number.
        fs::remove_all(folder());
        for (int number = 1; number <= c.before; ++number) {
            // Levels go round with the number (run 4 is of level 2), so the oldest run must be
            // found by number whatever its level, and the name expected below can be worked out
            // again from the number.
            plant(runName(number, 1 + number % 3));
        }
        plant("best-level1.qvreplay");
        plant("notes.txt");
        const ReplayShelf shelf(folder());
        const ReplayShelf::Kept kept = shelf.keepRun(runOf(3, 1));
        ASSERT_TRUE(kept.written) << kept.failure;
        // Trouble with dropping old runs is told apart from the write itself, so a run can count
        // as written and still carry a problem here.
        EXPECT_EQ(kept.dropProblem, "");
        const std::vector<std::string> runs = namesIn(shelf.runs());
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.size(), static_cast<std::size_t>(std::min(c.before + 1, ReplayShelf::keptRuns))) << c.before;
        // With nothing there before, the only run is the new one, of level 3. The formula for
        // planted runs would name level 2 for number 1, hence the separate case.
        EXPECT_EQ(runs.front(), c.before == 0 ? runName(1, 3) : runName(c.firstKept, 1 + c.firstKept % 3))
            << c.before;
        EXPECT_EQ(runs.back(), runName(c.before + 1, 3)) << c.before;
        EXPECT_TRUE(fs::exists(folder() + "/best-level1.qvreplay"));
        EXPECT_TRUE(fs::exists(folder() + "/notes.txt"));
    }
}

TEST_F(ReplayShelfTest, ALevelsBestIsReplacedByTheNextBestAndLeftByOtherLevels) {
    const ReplayShelf shelf(folder());
    std::string failure;
    ASSERT_TRUE(shelf.keepBest(runOf(2, 300), failure)) << failure;
    // Level 1's save falls between the two of level 2, so a best shared by all levels would show
    // the wrong score for one of them.
    ASSERT_TRUE(shelf.keepBest(runOf(1, 900), failure)) << failure;
    ASSERT_TRUE(shelf.keepBest(runOf(2, 450), failure)) << failure;
    EXPECT_EQ(shelf.bestRunOf(2), folder() + "/best-level2.qvreplay");
    EXPECT_EQ(readBack(shelf.bestRunOf(2)).score, 450);
    EXPECT_EQ(readBack(shelf.bestRunOf(1)).score, 900);
    EXPECT_EQ(modeOf(shelf.bestRunOf(2)), 0600);
    // Best runs are not listed among the numbered ones, so they take up none of the places the
    // folder keeps.
    EXPECT_TRUE(shelf.runs().empty());
}

TEST_F(ReplayShelfTest, AFolderThatIsNotThePlayersOwnTakesNothing) {
    // A link where the folder belongs: nothing is written where it leads.
    fs::create_directories(dir + "/elsewhere");
    // The link's target is relative and is resolved from the folder that holds the link, not from
    // the current one.
    fs::create_directory_symlink("elsewhere", folder());
    const ReplayShelf linked(folder());
    const ReplayShelf::Kept kept = linked.keepRun(runOf(1, 5));
    EXPECT_FALSE(kept.written);
    EXPECT_NE(kept.failure.find(folder()), std::string::npos) << kept.failure;
    std::string failure;
    EXPECT_FALSE(linked.keepBest(runOf(1, 5), failure));
    // Empty means that not even a lock or a half-written file got through the link.
    EXPECT_TRUE(fs::is_empty(dir + "/elsewhere"));

    // A file where the folder belongs, and no folder at all.
    const std::string plain = dir + "/plain";
    writeFile(plain, "x");
    EXPECT_FALSE(ReplayShelf(plain).keepRun(runOf(1, 5)).written);
    EXPECT_FALSE(ReplayShelf("").keepRun(runOf(1, 5)).written);
}

TEST_F(ReplayShelfTest, ALinkPlantedUnderARunsNameIsReplacedNotWrittenThrough) {
    fs::create_directories(folder());
    writeFile(dir + "/target", "theirs");
    // Seen from inside the replays folder, the target one level up is the file written just above.
    fs::create_symlink("../target", folder() + "/best-level1.qvreplay");
    std::string failure;
    ASSERT_TRUE(ReplayShelf(folder()).keepBest(runOf(1, 70), failure)) << failure;
    EXPECT_EQ(readFile(dir + "/target"), "theirs");
    // The link itself must have given way to a file of the game's own. An untouched target alone
    // would not prove that the save took the name over.
    EXPECT_FALSE(fs::is_symlink(folder() + "/best-level1.qvreplay"));
}

// Adds nothing to the shelf's fixture; it gives the keeper's tests a suite name of their own with
// the same folder helpers.
class ReplayKeeperTest : public ReplayShelfTest {};

TEST_F(ReplayKeeperTest, RunsAndTheBestAreWrittenOffTheGamesThreadAndLogged) {
    ReplayKeeper keeper(folder());
    keeper.keepRun(runOf(1, 20, qv::ReplayOutcome::lost));
    keeper.keepRun(runOf(2, 600));
    // Only the last run handed over can have set a best, and only its own level's.
    keeper.markBest(1);
    keeper.markBest(2);
    // The files are written on another thread, so the checks below would race with it without this
    // wait.
    keeper.waitForWrites();
    EXPECT_EQ(namesIn(ReplayShelf(folder()).runs()),
              (std::vector<std::string>{runName(1, 1), runName(2, 2)}));
    // The mark for level 1 came when the last run handed over was of level 2, so it must leave no
    // file behind.
    EXPECT_FALSE(fs::exists(keeper.bestRunOf(1)));
    EXPECT_EQ(readBack(keeper.bestRunOf(2)), runOf(2, 600));
    EXPECT_TRUE(logContains("ReplayKeeper: the run of level 1 (lost, 40 steps, score 20) kept in \"" + folder() +
                            "/" + runName(1, 1) + "\"."));
    EXPECT_TRUE(logContains("ReplayKeeper: the best run of level 2 kept in \"" + keeper.bestRunOf(2) + "\"."));
}

TEST_F(ReplayKeeperTest, ARunMetByAnotherCopysLockReturnsAtOnceAndLandsWhenItIsFree) {
    fs::create_directories(folder());
    qv::FileLock other;
    std::string failure;
    // The lock path is asked of the shelf, so that this lock and the keeper's meet on the same
    // file.
    ASSERT_EQ(other.tryAcquire(ReplayShelf(folder()).lockPath(), failure), qv::FileLock::Attempt::held) << failure;
    ReplayKeeper keeper(folder());
    const auto start = std::chrono::steady_clock::now();
    keeper.keepRun(runOf(3, 77));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // Three retry delays leave the keeper time to try the lock again, so a folder still without
    // runs shows that it is held back and not merely slow.
    std::this_thread::sleep_for(ReplayKeeper::retryDelay * 3);
    EXPECT_TRUE(ReplayShelf(folder()).runs().empty());
    other.release();
    // Returns only once a retry after the release has got the run onto the disk.
    keeper.waitForWrites();
    EXPECT_EQ(namesIn(ReplayShelf(folder()).runs()), std::vector<std::string>{runName(1, 3)});
}

TEST_F(ReplayKeeperTest, AFailedWriteIsLoggedAndTheGameGoesOn) {
    writeFile(folder(), "a file where the folder belongs");
    ReplayKeeper keeper(folder());
    keeper.keepRun(runOf(1, 5));
    // The wait has to end for a failed write too. keepRun hands nothing back, so the log is where
    // the failure shows.
    keeper.waitForWrites();
    EXPECT_TRUE(logContains("ReplayKeeper: the run of level 1 could not be kept: the folder \"" + folder() + "\""));
}

TEST_F(ReplayKeeperTest, WhatIsStillWaitingIsWrittenAsTheKeeperGoes) {
    {
        // No wait is called in this block: the destructor at its end has to finish the queue
        // before it returns, or the count below could find no run.
        ReplayKeeper keeper(folder());
        keeper.keepRun(runOf(2, 5, qv::ReplayOutcome::unfinished));
    }
    EXPECT_EQ(ReplayShelf(folder()).runs().size(), 1u);
}

} // namespace
