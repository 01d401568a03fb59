// The settings kept through the player's own file store, in a folder of the test's own: what a
// save writes reads back the same, what the file held and this version does not know survives, and
// a damaged or odd file costs the player nothing but the settings it did not say.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <qv/files/FileLock.h>
#include <qv/graphics/Palette.h>

#include "OddFile.h"
#include "PlayerFolderTest.h"
#include "shell/SettingsFile.h"

namespace {

namespace fs = std::filesystem;
using Outcome = qv::PlayerFile::Outcome;

bool reports(const SettingsFile::SaveResult& result, const std::string& text) {
    for (const std::string& line : result.report) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class SettingsFileTest : public qvtest::PlayerFolderTest {
protected:
    SettingsFileTest() : PlayerFolderTest("settings-test", "settings.txt") {}
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaults) {
    SettingsFile settings(file);
    EXPECT_EQ(settings.load(), Settings());
    EXPECT_TRUE(logContains("SettingsFile::load(): No \"" + file + "\" yet: fullscreen off, volume 100."));
}

TEST_F(SettingsFileTest, SettingsSurviveASaveAndALoad) {
    SettingsFile saved(file);
    const SettingsFile::SaveResult result = saved.save({true, 40, true});
    EXPECT_EQ(result.outcome, Outcome::saved);
    EXPECT_TRUE(reports(result, "SettingsFile::save(): Settings saved to \"" + file + "\": fullscreen on, volume 40, "
                                "muted."));
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen on\nvolume 40\nmuted on\npalette standard\n");

    SettingsFile loaded(file);
    EXPECT_EQ(loaded.load(), (Settings{true, 40, true}));
    EXPECT_TRUE(logContains("SettingsFile::load(): Settings read from \"" + file + "\": fullscreen on, volume 40, "
                            "muted."));
    // Private, as every file of the player's.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(SettingsFileTest, EveryPaletteSurvivesASaveAndALoad) {
    for (const qv::Palette& palette : qv::Palette::all()) {
        SCOPED_TRACE(palette.getName());
        Settings chosen;
        chosen.palette = palette.getName();
        ASSERT_EQ(SettingsFile(file).save(chosen).outcome, Outcome::saved);
        EXPECT_EQ(SettingsFile(file).load(), chosen);
    }
}

// A palette this version does not have (a later one's, a typo) is refused, said in the log with the
// names there are, and the standard palette is drawn; the rest of the file still counts.
TEST_F(SettingsFileTest, AnUnknownPaletteIsRefusedAndTheStandardOneKept) {
    writeFile(file, "quorvel-settings 1\nvolume 40\npalette sepia\n");
    Settings expected;
    expected.volume = 40;
    EXPECT_EQ(SettingsFile(file).load(), expected);
    EXPECT_TRUE(
        logContains("SettingsFile::load(): Error! \"" + file +
                    "\" line 3 has no valid value for \"palette\" "
                    "(the palettes are standard, deuteranopia, protanopia, tritanopia, high-contrast); the "
                    "defaults stand for what it does not say validly (fullscreen off, volume 40)"));
}

TEST_F(SettingsFileTest, ALaterVersionsLinesAreKeptOnSave) {
    writeFile(file, "quorvel-settings 1\nvolume 30\nscale 2\n");
    SettingsFile settings(file);
    EXPECT_EQ(settings.load().volume, 30);
    ASSERT_EQ(settings.save({false, 50, false}).outcome, Outcome::saved);
    EXPECT_EQ(readFile(file),
              "quorvel-settings 1\nfullscreen off\nvolume 50\nmuted off\npalette standard\nscale 2\n");
    // Another copy of the game, of the later version, wrote its own line meanwhile: that one is kept.
    writeFile(file, "quorvel-settings 1\nvolume 50\nkeys arrows\n");
    ASSERT_EQ(settings.save({false, 60, false}).outcome, Outcome::saved);
    EXPECT_EQ(readFile(file),
              "quorvel-settings 1\nfullscreen off\nvolume 60\nmuted off\npalette standard\nkeys arrows\n");
    EXPECT_FALSE(fs::exists(file + ".bad"));
}

TEST_F(SettingsFileTest, ADamagedFileGivesWhatItSaysValidlyAndIsKeptBesideTheNextSave) {
    const std::string damaged = "quorvel-settings 1\nvolume 20\n\x01\xff garbage\nmuted maybe\n";
    writeFile(file, damaged);
    SettingsFile settings(file);
    EXPECT_EQ(settings.load(), (Settings{false, 20, false}));
    EXPECT_TRUE(logContains("SettingsFile::load(): Error! \"" + file + "\" line 3 is not a setting; the defaults "
                            "stand for what it does not say validly"));
    const SettingsFile::SaveResult result = settings.save({false, 30, false});
    ASSERT_EQ(result.outcome, Outcome::saved);
    EXPECT_TRUE(reports(result, "its bytes are kept in \"" + file + ".bad\""));
    EXPECT_EQ(readFile(file + ".bad"), damaged);
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen off\nvolume 30\nmuted off\npalette standard\n");
}

// A file the player made unreadable (mode 000) would otherwise stay so after every save, and the
// settings would be lost at each start.
TEST_F(SettingsFileTest, AnUnreadableFileIsReplacedByOneTheNextRunReads) {
    writeFile(file, "quorvel-settings 1\nvolume 20\n");
    fs::permissions(file, fs::perms::none);
    SettingsFile settings(file);
    settings.load();
    ASSERT_EQ(settings.save({true, 30, true}).outcome, Outcome::saved);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen on\nvolume 30\nmuted on\npalette standard\n");
    EXPECT_EQ(SettingsFile(file).load(), (Settings{true, 30, true}));
}

TEST_F(SettingsFileTest, ALockHeldElsewhereLeavesTheSavePendingWithoutWaiting) {
    qv::FileLock other;
    std::string failure;
    ASSERT_EQ(other.tryAcquire(file + ".lock", failure), qv::FileLock::Attempt::held) << failure;
    SettingsFile settings(file);
    const auto start = std::chrono::steady_clock::now();
    const SettingsFile::SaveResult result = settings.save({true, 90, false});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(result.outcome, Outcome::pending);
    EXPECT_TRUE(reports(result, "again later"));
    EXPECT_TRUE(settings.isSavePending());
    EXPECT_FALSE(fs::exists(file));
    // The last chance goes without the lock.
    const SettingsFile::SaveResult last = settings.saveNow({true, 90, false});
    EXPECT_EQ(last.outcome, Outcome::saved);
    EXPECT_TRUE(reports(last, "without the lock"));
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen on\nvolume 90\nmuted off\npalette standard\n");
}

TEST_F(SettingsFileTest, OddFilesGiveTheDefaultsAndAreNeverLost) {
    for (const qvtest::OddFileCase& odd : qvtest::oddFileCases()) {
        SCOPED_TRACE(odd.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        ASSERT_TRUE(qvtest::makeOddFile(odd.kind, file));
        SettingsFile settings(file);
        EXPECT_EQ(settings.load(), Settings());
        EXPECT_TRUE(logContains("SettingsFile::load(): Error! \"" + file + "\""));
        const SettingsFile::SaveResult result = settings.save({false, 10, false});
        if (result.outcome == Outcome::saved) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad")));
            EXPECT_EQ(readFile(file),
                      "quorvel-settings 1\nfullscreen off\nvolume 10\nmuted off\npalette standard\n");
            EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        } else {
            EXPECT_TRUE(reports(result, "the previous file is kept"));
        }
    }
}

} // namespace
