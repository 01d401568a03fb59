/*
 * Checks where the game finds its data and where it puts its log, best scores and settings. Each
 * test lays out a scratch tree, describes a launch in a context and lets the locations be worked
 * out from that alone, so the player's real folders play no part. Data is looked for in the launch
 * folder, beside the program and in the installed share folder. Writes stay in the launch folder
 * only if it holds the data and is the user's own, writable and closed to others; otherwise they
 * go to the XDG or home folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ForeignOwner.h"
#include "shell/FileLocations.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree with a launch folder, an installed prefix and a home folder.
class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::current_path() / "file-locations";
        // Clears what a run that broke off before its TearDown may have left, since leftover data
        // would change what is found.
        fs::remove_all(root);
        fs::create_directories(launch);
        // Whatever the umask: a group-writable launch folder is not one to keep the player's files in.
        fs::permissions(launch, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(prefix / "bin");
        fs::create_directories(home);
    }
    void TearDown() override {
        // One test takes the owner's write permission away, and without it the files inside could
        // not be removed. The launch folder must still exist here, because permissions throws on a
        // missing path.
        fs::permissions(launch, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // Both the sprites folder and the font are needed for a folder to count as data; another test
    // plants each of them alone.
    static void putData(const fs::path& folder) {
        fs::create_directories(folder / "sprites");
        std::ofstream(folder / "qv-font.ttf") << "font";
    }

    // The XDG folders stay empty, so a test that sets none gets the defaults below the home
    // folder. The launch folder and the program's folder differ, as for a program started from
    // elsewhere.
    LaunchContext context() const {
        LaunchContext result;
        result.currentDirectory = launch;
        result.executableDirectory = prefix / "bin";
        result.home = home.string();
        return result;
    }

    fs::path root;
    // These paths repeat the name of the root that SetUp assigns. Changing it in one place only
    // would put them outside the tree that is cleaned up.
    const fs::path launch = fs::current_path() / "file-locations" / "launch";
    const fs::path prefix = fs::current_path() / "file-locations" / "prefix";
    const fs::path home = fs::current_path() / "file-locations" / "home";
    // Built from prefix, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    const fs::path installedData = prefix / "share" / "quorvel";
};

TEST_F(FileLocationsTest, ABuildFolderHoldingTheDataKeepsEverythingInIt) {
    putData(launch);
    // The installed copy holds data as well, so this also shows that the launch folder comes
    // first.
    putData(installedData);
    const FileLocations files = FileLocations::find(context());
    EXPECT_TRUE(files.hasData());
    // An empty path means the current folder, so data files keep plain relative names, while the
    // files to be written get full paths.
    EXPECT_EQ(files.dataDirectory(), fs::path());
    EXPECT_EQ(files.dataFile("qv-font.ttf"), fs::path("qv-font.ttf"));
    EXPECT_EQ(files.logFile(), launch / "quorvel.log");
    EXPECT_EQ(files.gameInfoFile(), launch / "gameinfo.txt");
    EXPECT_EQ(files.settingsFile(), launch / "settings.txt");
}

TEST_F(FileLocationsTest, AnInstalledCopyStartedElsewhereReadsItsDataAndWritesToTheUsersFolders) {
    putData(installedData);
    const FileLocations files = FileLocations::find(context());
    EXPECT_TRUE(files.hasData());
    EXPECT_EQ(files.dataDirectory(), installedData);
    EXPECT_EQ(files.logFile(), home / ".local/state/quorvel/quorvel.log");
    EXPECT_EQ(files.gameInfoFile(), home / ".local/share/quorvel/gameinfo.txt");
    EXPECT_EQ(files.settingsFile(), home / ".local/share/quorvel/settings.txt");
}

TEST_F(FileLocationsTest, AProgramBesideItsDataStartedElsewhereWritesToTheUsersFolders) {
    // Data beside the program is read from there but does not draw the writes to it: that is kept
    // for the launch folder.
    putData(prefix / "bin");
    const FileLocations files = FileLocations::find(context());
    EXPECT_EQ(files.dataDirectory(), prefix / "bin");
    EXPECT_EQ(files.logFile(), home / ".local/state/quorvel/quorvel.log");
}

TEST_F(FileLocationsTest, AbsoluteXdgFoldersWinAndRelativeOnesAreIgnored) {
    putData(installedData);
    LaunchContext absolute = context();
    // The game's folder is added below each configured one, so the log lands in state/quorvel and
    // the saves in data/quorvel under the root.
    absolute.xdgStateHome = (root / "state").string();
    absolute.xdgDataHome = (root / "data").string();
    const FileLocations configured = FileLocations::find(absolute);
    EXPECT_EQ(configured.logFile(), root / "state/quorvel/quorvel.log");
    EXPECT_EQ(configured.gameInfoFile(), root / "data/quorvel/gameinfo.txt");

    LaunchContext relative = context();
    // A relative folder would move with the place the game is started from, so the home defaults
    // are expected as if nothing were set.
    relative.xdgStateHome = "state";
    relative.xdgDataHome = "data";
    const FileLocations ignored = FileLocations::find(relative);
    EXPECT_EQ(ignored.logFile(), home / ".local/state/quorvel/quorvel.log");
    EXPECT_EQ(ignored.gameInfoFile(), home / ".local/share/quorvel/gameinfo.txt");
}

TEST_F(FileLocationsTest, HalfADataFolderIsNoDataFolder) {
    fs::create_directories(launch / "sprites"); // sprites without a font
    std::ofstream(prefix / "bin" / "qv-font.ttf") << "font"; // a font without sprites
    const FileLocations files = FileLocations::find(context());
    EXPECT_FALSE(files.hasData());
    // The empty path is also the answer when the launch folder holds the data, so hasData is what
    // tells the two apart.
    EXPECT_EQ(files.dataDirectory(), fs::path());
    // Even then the launch folder is not written to.
    EXPECT_EQ(files.logFile(), home / ".local/state/quorvel/quorvel.log");
}

TEST_F(FileLocationsTest, AReadOnlyDataFolderSendsTheWritesToTheUsersFolders) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write anywhere (the test command runs this as another user too)";
    }
    putData(launch);
    // SetUp gave write permission to the owner alone, so taking it away leaves nobody's. Reading
    // stays allowed, and the data is still used from here.
    fs::permissions(launch, fs::perms::owner_write, fs::perm_options::remove);
    const FileLocations files = FileLocations::find(context());
    EXPECT_EQ(files.dataDirectory(), fs::path());
    EXPECT_EQ(files.logFile(), home / ".local/state/quorvel/quorvel.log");
}

// Another user who may write into the launch folder could plant a file under the name of the best
// scores or the settings and make every save of the run fail: only the data is read from there.
TEST_F(FileLocationsTest, ADataFolderOthersMayWriteIntoSendsTheWritesToTheUsersFolders) {
    // The three modes are 01777, 0770 and 0703: open to all, to the group and to others. The
    // sticky bit keeps users from removing each other's files but not from adding new ones. A
    // trace shows the mode in decimal, so 0770 reads as 504.
    putData(launch);
    for (const fs::perms shared :
         {fs::perms::all | fs::perms::sticky_bit, fs::perms::owner_all | fs::perms::group_all,
          fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec}) {
        SCOPED_TRACE(static_cast<int>(shared));
        // Replaces the whole mode, so nothing of the case before carries over.
        fs::permissions(launch, shared);
        const FileLocations files = FileLocations::find(context());
        EXPECT_EQ(files.dataDirectory(), fs::path());
        EXPECT_EQ(files.logFile(), home / ".local/state/quorvel/quorvel.log");
        EXPECT_EQ(files.gameInfoFile(), home / ".local/share/quorvel/gameinfo.txt");
    }
}

TEST_F(FileLocationsTest, WriteFoldersAreCreatedOrTheReasonIsGiven) {
    putData(installedData);
    const FileLocations files = FileLocations::find(context());
    std::string reason;
    ASSERT_TRUE(files.createWriteDirectories(reason)) << reason;
    EXPECT_TRUE(fs::is_directory(files.logDirectory()));
    EXPECT_TRUE(fs::is_directory(files.saveDirectory()));

    // A file where the state folder should be: the log has no folder, the best scores still do.
    fs::remove_all(home / ".local");
    // Made by hand so that a file can take the place of the state folder inside it. The call must
    // then fail and name that path, yet still create the save folder.
    fs::create_directory(home / ".local");
    std::ofstream(home / ".local/state") << "in the way";
    EXPECT_FALSE(files.createWriteDirectories(reason));
    EXPECT_NE(reason.find(".local/state"), std::string::npos) << reason;
    EXPECT_TRUE(fs::is_directory(files.saveDirectory()));
    // And the other way round.
    fs::remove_all(home / ".local");
    fs::create_directory(home / ".local");
    std::ofstream(home / ".local/share") << "in the way";
    EXPECT_FALSE(files.createWriteDirectories(reason));
    EXPECT_NE(reason.find(".local/share"), std::string::npos) << reason;
    EXPECT_TRUE(fs::is_directory(files.logDirectory()));

    LaunchContext homeless = context();
    homeless.home.clear();
    EXPECT_FALSE(FileLocations::find(homeless).createWriteDirectories(reason));
    EXPECT_FALSE(reason.empty());
}

TEST_F(FileLocationsTest, TheGamesOwnFolderIsPrivateAndAPlantedOrLinkedOneIsRefused) {
    putData(installedData);
    const FileLocations files = FileLocations::find(context());
    std::string reason;
    ASSERT_TRUE(files.createWriteDirectories(reason)) << reason;
    // The whole mode is compared, so a single bit for the group or others would fail the test.
    EXPECT_EQ(fs::status(files.saveDirectory()).permissions(), fs::perms::owner_all);

    // Another user's folder, linked in the game's folder's place.
    fs::remove_all(files.saveDirectory());
    fs::create_directories(root / "elsewhere");
    // The folder behind the link belongs to the user running the test, so it is the link itself
    // that is refused and not its owner.
    fs::create_directory_symlink(root / "elsewhere", files.saveDirectory());
    EXPECT_FALSE(files.createWriteDirectories(reason));
    EXPECT_NE(reason.find("symbolic link"), std::string::npos) << reason;

    // Removes the link and not the folder it leads to, which frees the name for a real folder.
    fs::remove(files.saveDirectory());
    fs::create_directory(files.saveDirectory());
    // Skipping here loses only the ownership check; the mode and link checks above have already
    // run.
    if (!qvtest::ForeignOwner::giveAway(files.saveDirectory())) {
        GTEST_SKIP()
            << "only root can give a folder to another user (the test command runs this as root too)";
    }
    EXPECT_FALSE(files.createWriteDirectories(reason));
    EXPECT_NE(reason.find("another user"), std::string::npos) << reason;
}

TEST_F(FileLocationsTest, ADataFolderOfAnotherUserSendsTheWritesToTheUsersFolders) {
    putData(launch);
    // SetUp's mode lets nobody but the owner write, so only the change of owner can send the
    // writes away. The data itself is still read from the launch folder.
    if (!qvtest::ForeignOwner::giveAway(launch)) {
        GTEST_SKIP()
            << "only root can give a folder to another user (the test command runs this as root too)";
    }
    const FileLocations files = FileLocations::find(context());
    EXPECT_EQ(files.dataDirectory(), fs::path());
    EXPECT_EQ(files.logFile(), home / ".local/state/quorvel/quorvel.log");
}

} // namespace
