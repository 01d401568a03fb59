// The player's files and folders are used only when they are the player's own and not reached
// through a link: whatever another local user plants under their names is refused with a reason,
// and nothing is read from or written into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qv/files/AtomicFile.h>
#include <qv/files/FileLock.h>
#include <qv/files/OwnedFile.h>
#include <qv/files/RegularFile.h>

#include "ForeignOwner.h"

namespace {

// The stream is a temporary, closed at the end of its statement, so the content is written before
// the mode changes. The chmod sets the exact bits: creation alone would be cut by the umask, and
// truncating an existing file keeps its old mode. It has to come last, since a file already at
// 0000 could not be opened for writing by an ordinary user.
void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    std::ofstream(path, std::ios::trunc) << content;
    ::chmod(path.c_str(), mode);
}

// The result and the reason are dropped, so a failed read shows up as a content mismatch in the
// caller's comparison. No owner is named here, so links are followed as for the game's own data.
std::string contentOf(const std::string& path) {
    std::string content;
    std::string failure;
    qv::RegularFile::readWhole(path, 4096, content, failure);
    return content;
}

// Uses lstat, so a link reports its own bits and not those of its target. If the name does not
// exist the zeroed status gives 0, which matches none of the expected modes.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    // Drops the file type but keeps the setuid, setgid and sticky bits, so a stray one of those
    // also breaks an exact comparison.
    return status.st_mode & 07777;
}

// Each test works by relative names inside a new folder that is made the current directory.
// TearDown steps back out so that the next SetUp finds and clears the same folder.
class OwnedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Links left by an earlier test would make symlink() fail because the name exists.
        // Removing the tree deletes the links themselves and does not follow them.
        std::filesystem::remove_all("owned");
        ::mkdir("owned", 0755);
        // A fatal failure here keeps the test body from running, so it cannot create or replace
        // files in the wrong folder.
        ASSERT_EQ(::chdir("owned"), 0);
        writeFile("private.txt", "the player's secret\n", 0600);
    }
    void TearDown() override { ASSERT_EQ(::chdir(".."), 0); }
};

TEST_F(OwnedFileTest, ALinkPlantedInThePlayersPlaceIsNeitherWrittenNorReadThrough) {
    ASSERT_EQ(::symlink("private.txt", "quorvel.log"), 0);
    std::string failure;
    // O_TRUNC makes a followed link visible: private.txt would be emptied, and the content check
    // further down would fail.
    EXPECT_EQ(qv::OwnedFile::open("quorvel.log", O_WRONLY | O_CREAT | O_TRUNC, failure), -1);
    EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;

    std::string content;
    // Naming the player as owner is what turns the link into a refusal; the same call without it
    // succeeds at the end of the test.
    EXPECT_FALSE(qv::RegularFile::readWhole("quorvel.log", 4096, content, failure, qv::RegularFile::Owner::player));
    EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;
    EXPECT_TRUE(content.empty());

    qv::FileLock lock;
    ASSERT_EQ(::symlink("private.txt", "scores.lock"), 0);
    // The answer is unusable and not busy: waiting for another holder would not help, because the
    // name itself is refused.
    EXPECT_EQ(lock.tryAcquire("scores.lock", failure), qv::FileLock::Attempt::unusable);
    EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;

    EXPECT_EQ(contentOf("private.txt"), "the player's secret\n");
    // The mode is checked as well as the content, since tightening or loosening bits through the
    // link would leave the text unchanged.
    EXPECT_EQ(modeOf("private.txt"), 0600u);
    // The game's own data may still be reached through links.
    EXPECT_TRUE(qv::RegularFile::readWhole("quorvel.log", 4096, content, failure)) << failure;
}

TEST_F(OwnedFileTest, AFileOrFolderOfAnotherUserIsRefusedWithItsOwner) {
    writeFile("theirs.txt", "bestscore 1 999\n");
    ::mkdir("their-folder", 0777);
    // Handed to another user by root; anyone else takes one of root's own.
    const std::string theirs = qvtest::ForeignOwner::file("theirs.txt");
    const std::string theirFolder = qvtest::ForeignOwner::folder("their-folder");
    ASSERT_FALSE(theirs.empty()) << "no file of another user's to test with";
    ASSERT_FALSE(theirFolder.empty()) << "no folder of another user's to test with";
    // The text stops after the uid, so the test does not depend on how the message goes on after
    // the number.
    const std::string owner =
        "belongs to another user (uid " + std::to_string(qvtest::ForeignOwner::ownerOf(theirs));

    std::string failure;
    // Reading must be refused by owner for every user. With O_RDWR an ordinary user may be stopped
    // by the system's own permission check first, so another reason is accepted there.
    for (const int flags : {O_RDONLY, O_RDWR | O_CREAT}) {
        EXPECT_EQ(qv::OwnedFile::open(theirs, flags, failure), -1);
        // Only root may open another's system file for writing, so the owner is what refuses it.
        EXPECT_TRUE(failure.find(owner) != std::string::npos || (flags != O_RDONLY && ::geteuid() != 0))
            << failure;
    }
    std::string content;
    EXPECT_FALSE(qv::RegularFile::readWhole(theirs, 4096, content, failure, qv::RegularFile::Owner::player));
    EXPECT_NE(failure.find("another user"), std::string::npos) << failure;
    EXPECT_TRUE(content.empty());

    qv::FileLock lock;
    EXPECT_EQ(lock.tryAcquire(theirs, failure), qv::FileLock::Attempt::unusable);
    EXPECT_FALSE(qv::OwnedFile::checkFolder(theirFolder, failure));
    EXPECT_NE(failure.find("another user"), std::string::npos) << failure;
    // An existing folder is normally a success for createFolder, as the next test shows, so
    // existence alone must not hide a foreign owner.
    EXPECT_FALSE(qv::OwnedFile::createFolder(theirFolder, failure));
}

TEST_F(OwnedFileTest, FoldersAreTheirOwnerCreatedPrivateAndNeverReachedThroughALink) {
    std::string failure;
    ASSERT_TRUE(qv::OwnedFile::createFolder("quorvel", failure)) << failure;
    EXPECT_EQ(modeOf("quorvel"), 0700u);
    // Creating a folder that is already there and the player's own succeeds, so callers need not
    // check for it first.
    EXPECT_TRUE(qv::OwnedFile::createFolder("quorvel", failure)) << failure;
    ASSERT_EQ(::symlink("quorvel", "linked"), 0);
    // The link leads to a folder that was just accepted, so the link is the one thing left to
    // refuse.
    EXPECT_FALSE(qv::OwnedFile::checkFolder("linked", failure));
    EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;
    EXPECT_FALSE(qv::OwnedFile::checkFolder("private.txt", failure));
}

TEST_F(OwnedFileTest, NewFilesAndLocksArePrivate) {
    std::string failure;
    // No mode is passed, so the 0600 checked below is the choice of open itself.
    const int fd = qv::OwnedFile::open("new.log", O_WRONLY | O_CREAT, failure);
    ASSERT_GE(fd, 0) << failure;
    ::close(fd);
    EXPECT_EQ(modeOf("new.log"), 0600u);

    ASSERT_TRUE(qv::AtomicFile::replace("fresh.txt", "one\n", failure)) << failure;
    EXPECT_EQ(modeOf("fresh.txt"), 0600u);
    EXPECT_EQ(contentOf("fresh.txt"), "one\n");

    qv::FileLock lock;
    ASSERT_EQ(lock.tryAcquire("fresh.lock", failure), qv::FileLock::Attempt::held) << failure;
    EXPECT_EQ(modeOf("fresh.lock"), 0600u);
}

// Whatever bits the replaced file had, the player can read the new one and nobody else can: a
// file the player locked away (000) must not lock away every later save, nor a shared one share them.
TEST_F(OwnedFileTest, AReplacementIsPrivateWhateverTheOriginalsBits) {
    // Each round finds the file at 0600 from the round before, so writeFile can open it again
    // before setting the next bits.
    for (const mode_t before : {0000, 0200, 0400, 0640, 0666, 0755}) {
        SCOPED_TRACE(before);
        writeFile("scores.txt", "old\n", before);
        // The number is written in decimal, so 0640 gives "new 416". A different text each round
        // keeps a leftover from the previous one from passing.
        const std::string content = "new " + std::to_string(before) + "\n";
        std::string failure;
        ASSERT_TRUE(qv::AtomicFile::replace("scores.txt", content, failure)) << failure;
        EXPECT_EQ(modeOf("scores.txt"), 0600u);
        EXPECT_EQ(contentOf("scores.txt"), content);
    }
}

TEST_F(OwnedFileTest, AReplacementThroughALinkReplacesTheLinkAndLeavesItsTargetAlone) {
    ASSERT_EQ(::symlink("private.txt", "scores.txt"), 0);
    std::string failure;
    ASSERT_TRUE(qv::AtomicFile::replace("scores.txt", "new\n", failure)) << failure;
    EXPECT_EQ(contentOf("private.txt"), "the player's secret\n");
    // modeOf does not follow links, so 0600 here shows that the name is now a file of its own and
    // no longer the link.
    EXPECT_EQ(modeOf("scores.txt"), 0600u);
}

TEST_F(OwnedFileTest, ALockHeldElsewhereIsBusyAtOnceAndFreeAfterItsRelease) {
    qv::FileLock holder;
    std::string failure;
    ASSERT_EQ(holder.tryAcquire("scores.lock", failure), qv::FileLock::Attempt::held) << failure;
    // Both locks live in one process, so the lock must conflict between two objects. A classic
    // fcntl record lock belongs to the process and would let the second one in.
    qv::FileLock other;
    EXPECT_EQ(other.tryAcquire("scores.lock", failure), qv::FileLock::Attempt::busy);
    EXPECT_FALSE(other.isHeld());
    // The wait is bounded by the 20 passed in, and since the holder does not let go it ends in a
    // failure with its own reason.
    EXPECT_FALSE(other.acquire("scores.lock", 20, failure));
    EXPECT_NE(failure.find("too long"), std::string::npos) << failure;
    holder.release();
    // The object that was turned away twice can be used again without being rebuilt.
    EXPECT_EQ(other.tryAcquire("scores.lock", failure), qv::FileLock::Attempt::held) << failure;
}

} // namespace
