// The installed program, started as a desktop launcher starts it: from an unrelated folder, with
// the data found beside the executable and the writes going to the user's own folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(launchFolder);
        fs::create_directories(home);
        const std::string install = "'" + qvtest::cmakeCommand() + "' --install '" + qvtest::buildDir() +
                                    "' --prefix '" + prefix.string() + "' > install.log 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << "see install.log";
    }
    void TearDown() override { fs::remove_all(root); }

    const fs::path root = fs::current_path() / "install";
    const fs::path prefix = root / "prefix";
    const fs::path home = root / "home";
    const fs::path launchFolder = root / "somewhere";
};

TEST_F(InstallTest, InstallsTheProgramItsDataAndItsDesktopFiles) {
    for (const char* file :
         {"bin/quorvel", "share/quorvel/qv-font.ttf", "share/quorvel/sprites/title-screen-spr.txt",
          "share/quorvel/sounds/tank-dat-beat.wav", "share/applications/org.quorvel.quorvel.desktop",
          "share/metainfo/org.quorvel.quorvel.metainfo.xml", "share/icons/hicolor/48x48/apps/org.quorvel.quorvel.png",
          "share/icons/hicolor/256x256/apps/org.quorvel.quorvel.png", "share/doc/quorvel/copyright"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
}

TEST_F(InstallTest, StartedElsewhereItPlaysAndWritesOnlyToTheUsersFolders) {
    const fs::path state = home / ".local/state/quorvel";
    const fs::path saves = home / ".local/share/quorvel";
    // An unreadable best-score file makes the game name the file it reads in the log.
    fs::create_directories(saves);
    std::ofstream(saves / "gameinfo.txt") << "not a best-score file\n";

    qvtest::GameProcess game;
    qvtest::GameLaunch launch;
    launch.executable = (prefix / "bin/quorvel").string();
    launch.directory = launchFolder.string();
    launch.environment = {{"HOME", home.string()}, {"XDG_STATE_HOME", ""}, {"XDG_DATA_HOME", ""}};
    launch.logFile = (state / "quorvel.log").string();
    ASSERT_TRUE(game.start(launch)) << "the installed game did not start or show its window";
    // Level list and back, the help screen and back, then quit.
    for (const char* key : {"Return", "s", "s", "s", "Return", "s", "Return", "Return", "s", "s", "Return"}) {
        ASSERT_TRUE(game.typeKey(key)) << key;
    }
    EXPECT_EQ(game.waitForExit(10000), 0);

    EXPECT_TRUE(game.waitForLog("Successfully loaded title-screen-spr.txt.", 0));
    EXPECT_TRUE(game.waitForLog("Failed to read game info from \"" + (saves / "gameinfo.txt").string(), 0));
    EXPECT_TRUE(game.waitForLog("GameManager::shutDown(): Game Manager shut down.", 0));
    EXPECT_TRUE(fs::is_empty(launchFolder)) << "the game wrote into the folder it was started from";
    EXPECT_FALSE(fs::exists(prefix / "share/quorvel/quorvel.log"));
    EXPECT_FALSE(fs::exists(prefix / "bin/quorvel.log"));
}

} // namespace
