// Whatever lies where a sprite, sound or piece of music should be, loading it fails quickly with
// the loader's usual messages and the reason, and nothing hangs, spins or crashes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <qv/core/LibraryMessages.h>
#include <qv/core/LogManager.h>
#include <qv/files/RegularFile.h>
#include <qv/resources/ResourceManager.h>

#include "LogLines.h"
#include "OddFile.h"

namespace {

using qvtest::OddFileCase;
using Lines = std::vector<std::string>;

// One loader under test. The name is also the key that reasonPrefix() matches on, and load gives
// the loader's own return code, which the test expects to be -1 for a refused file.
struct Loader {
    const char* name;
    std::function<int(const std::string&)> load;
    // The loader's usual lines for file, the reason line coming right after the first.
    Lines (*usualLines)(const std::string& file);
};

// The sprite loader's usual message doesn't name the file, so the argument goes unused. With just
// one line here, the reason line ends up last.
Lines spriteLines(const std::string&) {
    return {"ResourceManager::loadSprite(): Error! Unable to open file."};
}

Lines soundLines(const std::string& file) {
    return {"Sound::loadSound(): Error! Failed to load sound from file \"" + file + "\"",
            "ResourceManager::loadSound(): Error! Unable to load from file \"" + file + "\"."};
}

Lines musicLines(const std::string& file) {
    return {"Music::loadMusic(): Error! Failed to load music from file \"" + file + "\"",
            "ResourceManager::loadMusic(): Error! Unable to load from file \"" + file + "\"."};
}

// Any name other than "sprite" or "sound" gets the music prefix, so a further loader needs its own
// branch here.
std::string reasonPrefix(const char* loader) {
    const std::string name(loader);
    return name == "sprite"  ? "ResourceManager::loadSprite()"
           : name == "sound" ? "Sound::loadSound()"
                             : "Music::loadMusic()";
}

// The log starts before the resources and stops after them, so it is there for whatever they
// report while starting, loading or shutting down.
class OddFileLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::LogManager::getInstance().startUp();
        qv::LogManager::getInstance().setFlushEachLine(true);
        resources().startUp();
    }
    void TearDown() override {
        resources().shutDown();
        qv::LogManager::getInstance().shutDown();
    }
    static qv::ResourceManager& resources() { return qv::ResourceManager::getInstance(); }
};

TEST_F(OddFileLoadTest, EveryLoaderRefusesEveryOddFileWithItsUsualMessagesAndTheReason) {
    const Loader loaders[] = {
        {"sprite", [](const std::string& f) { return resources().loadSprite(f, "odd"); }, spriteLines},
        {"sound", [](const std::string& f) { return resources().loadSound(f, "odd"); }, soundLines},
        {"music", [](const std::string& f) { return resources().loadMusic(f, "odd"); }, musicLines},
    };
    for (const Loader& loader : loaders) {
        for (const OddFileCase& odd : qvtest::oddFileCases()) {
            SCOPED_TRACE(std::string(loader.name) + " " + odd.name);
            // The name depends on the case alone, so each odd file is made again at the same path
            // for the next loader.
            const std::string file = std::string("odd-") + odd.name;
            ASSERT_TRUE(qvtest::makeOddFile(odd.kind, file));
            // The comparison below counts lines exactly, so the log is restarted to hold this
            // case's messages only. Flushing is asked for again after each start, as the lines are
            // read while the log is still open.
            qv::LogManager::getInstance().shutDown();
            qv::LogManager::getInstance().startUp();
            qv::LogManager::getInstance().setFlushEachLine(true);

            EXPECT_EQ(loader.load(file), -1);
            Lines expected = loader.usualLines(file);
            // A sound's two usual lines become three: failed to load, the reason, unable to load.
            expected.insert(expected.begin() + 1,
                            reasonPrefix(loader.name) + ": Error! \"" + file + "\" " + odd.reason + ".");
            // What the audio library says of its own (a failed read, say) is not the subject here.
            Lines log;
            for (const std::string& line : qvtest::LogLines::messages()) {
                // Searching backwards from position 0 can match only at the start, so this keeps
                // the lines that do not begin with the prefix.
                if (line.rfind(qv::LibraryMessages::libraryLinePrefix, 0) != 0) {
                    log.push_back(line);
                }
            }
            // This must stop the test on a mismatch, since the loop below indexes both lists by
            // the log's size.
            ASSERT_EQ(log.size(), expected.size());
            for (size_t i = 0; i < log.size(); ++i) {
                // The reason line may say more than the words checked (the system's error text).
                EXPECT_EQ(log[i].compare(0, expected[i].size() - 1, expected[i], 0, expected[i].size() - 1),
                          0)
                    << log[i];
            }
        }
    }
    // Every load used the label "odd", and none of the failures may leave an entry behind.
    EXPECT_EQ(resources().getSpriteCount(), 0);
    EXPECT_EQ(resources().getSoundCount(), 0);
    EXPECT_EQ(resources().getMusicCount(), 0);
}

TEST(RegularFileTest, ReadsAWholeFileUpToItsCapAndRefusesABiggerOne) {
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read.
    std::ofstream("hundred.txt") << std::string(100, 'x');
    std::string content;
    std::string failure;
    ASSERT_TRUE(qv::RegularFile::readWhole("hundred.txt", 100, content, failure)) << failure;
    EXPECT_EQ(content, std::string(100, 'x'));
    // The cap is inclusive: 100 bytes pass at 100 and fail at 99. The content still holds the
    // earlier read here, so finding it empty afterwards shows that a refusal clears it.
    EXPECT_FALSE(qv::RegularFile::readWhole("hundred.txt", 99, content, failure));
    EXPECT_EQ(failure, "is larger than 99 bytes");
    EXPECT_TRUE(content.empty());
}

TEST(RegularFileTest, SeeksAndReadsInPiecesAsAStreamDoes) {
    std::ofstream("digits.txt") << "0123456789";
    qv::RegularFile file;
    ASSERT_TRUE(file.open("digits.txt", 1000));
    EXPECT_EQ(file.getSize(), 10);
    char buffer[4] = {};
    EXPECT_EQ(file.seek(7), 7);
    // From offset 7 of 10 only three bytes remain, so asking for four gives a short read, not an
    // error. The next read returns 0 and the position stays at 10.
    EXPECT_EQ(file.read(buffer, 4), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.read(buffer, 4), 0);
    EXPECT_EQ(file.tell(), 10);
}

} // namespace
