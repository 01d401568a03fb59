// Another local user who can write to the player's game folder plants what they like under the
// names the game uses; the player's copy of the game must then neither write through their links
// into the player's files, nor copy the player's bytes where the other user can read them, nor let
// their lock stall or stop its saves. The player and the other user are real, unprivileged ids
// (a uid of the test's own and "nobody"); only root can be both, so elsewhere the cases skip.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FaultRun.h"
#include "GameProcess.h"
#include "TestPaths.h"
#include "shell/GameInfoText.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t playerId = 61234;
constexpr uid_t otherId = 65534;

// Runs argv as the given unprivileged id in folder, its output in folder/output.txt; the child's pid.
pid_t runAs(uid_t id, const std::string& folder, const std::vector<std::string>& argv,
            const std::vector<std::string>& environment = {}) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int out = ::open((folder + "/output-" + std::to_string(id) + ".txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0 || setgroups(0, nullptr) != 0 || setresgid(id, id, id) != 0 ||
        setresuid(id, id, id) != 0) {
        _exit(126);
    }
    for (const std::string& variable : environment) {
        putenv(const_cast<char*>(variable.c_str()));
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
}

// The exit code, -1 for a crash, -2 for a hang (then killed).
int waitFor(pid_t pid, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the player's id runs (the game, its data and the saver), copied into a fresh folder every
// id may read: the build may lie in a folder only its owner may enter (root's home is 0700), and
// the ids below could run nothing from it. The folder goes with the object.
class StagedBuild {
public:
    StagedBuild() {
        char name[] = "/tmp/quorvel-staged-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            return;
        }
        folder = name;
        std::error_code error;
        const fs::path runtime(qvtest::runtimeDir());
        fs::copy_file(qvtest::saverPath(), saver(), error);
        fs::copy_file(runtime / "quorvel", game(), error);
        for (const char* data : {"qv-font.ttf", "sprites", "sounds"}) {
            fs::copy(runtime / data, folder / data, fs::copy_options::recursive, error);
        }
        // Whatever the umask was: readable by all, programs and folders entered by all.
        const fs::perms everyone = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const fs::perms enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(folder, everyone | enter | fs::perms::owner_write, error);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            const bool program = entry.path() == saver() || entry.path() == game() || entry.is_directory();
            fs::permissions(entry.path(), program ? everyone | enter : everyone, fs::perm_options::add,
                            error);
        }
    }
    ~StagedBuild() {
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
    StagedBuild(const StagedBuild&) = delete;
    StagedBuild& operator=(const StagedBuild&) = delete;

    bool isReady() const {
        return fs::exists(saver()) && fs::exists(game()) && fs::is_directory(folder / "sprites");
    }
    fs::path saver() const { return folder / "gameinfo_saver"; }
    fs::path game() const { return folder / "quorvel"; }

    fs::path folder;
};

class OtherUserFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "running the player and another user as real ids needs root (the test command "
                            "runs this suite as root too when it is run as root)";
        }
        ASSERT_TRUE(staged.isReady()) << "cannot copy the game and the saver to " << staged.folder;
        // Outside the scratch folder, which only root may enter; writable by anyone, as a shared
        // folder is, but the player's.
        char name[] = "/tmp/quorvel-users-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        ::chmod(folder.c_str(), 0777);
        ASSERT_EQ(::chown(folder.c_str(), playerId, playerId), 0);
        secret = folder + "/secret.txt";
        std::ofstream(secret) << "the player's secret\n";
        ::chmod(secret.c_str(), 0600);
        ASSERT_EQ(::chown(secret.c_str(), playerId, playerId), 0);
    }
    void TearDown() override {
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
        tally.print(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // A link the other user made.
    void plantLink(const std::string& name, const std::string& target) const {
        ASSERT_EQ(::symlink(target.c_str(), (folder + "/" + name).c_str()), 0);
        ASSERT_EQ(::lchown((folder + "/" + name).c_str(), otherId, otherId), 0);
    }
    // Counts a run and whether the player's secret was read out or written through a link.
    void countRun(int exitCode) {
        ++tally.cases;
        tally.crashes += exitCode == -1 ? 1 : 0;
        tally.hangs += exitCode == -2 ? 1 : 0;
        const bool copied = fs::exists(fs::symlink_status(folder + "/gameinfo.txt.bad"));
        throughLinks += (textOf(secret) != "the player's secret\n" || copied) ? 1 : 0;
    }

    StagedBuild staged;
    std::string folder;
    std::string secret;
    int throughLinks = 0;
    qvtest::FaultTally tally;
};

TEST_F(OtherUserFaultTest, LinksPlantedAsTheScoresOrTheLogLeadNowhere) {
    plantLink("gameinfo.txt", secret);
    const int saver = waitFor(runAs(playerId, folder, {staged.saver(), "gameinfo.txt", "a", "0.3"}), 10000);
    countRun(saver);
    EXPECT_EQ(saver, 0);

    fs::remove(folder + "/gameinfo.txt");
    plantLink("quorvel.log", secret);
    // The real game, without a display, started from the shared folder holding its data: it reads
    // the data there but keeps its log in the player's own folders, then fails to start.
    for (const char* data : {"qv-font.ttf", "sprites", "sounds"}) {
        fs::create_symlink(staged.folder / data, folder + "/" + data);
    }
    const int run = waitFor(runAs(playerId, folder, {staged.game()},
                                  {"DISPLAY=:31999", "HOME=" + folder, "XDG_STATE_HOME=" + folder + "/state",
                                   "XDG_DATA_HOME=" + folder + "/data"}),
                            20000);
    countRun(run);
    EXPECT_EQ(run, EXIT_FAILURE);
    const std::string terminal = textOf(folder + "/output-" + std::to_string(playerId) + ".txt");
    EXPECT_EQ(terminal.find("cannot write the log file"), std::string::npos) << terminal;
    EXPECT_NE(textOf(folder + "/state/quorvel/quorvel.log").find("Error starting"), std::string::npos)
        << terminal;
    std::printf("files read or written through another user's link: %d\n", throughLinks);
    EXPECT_EQ(throughLinks, 0);
    EXPECT_EQ(textOf(secret), "the player's secret\n");
    EXPECT_TRUE(fs::is_symlink(folder + "/quorvel.log"));
}

TEST_F(OtherUserFaultTest, ALockHeldByAnotherUserNeitherStallsNorStopsASave) {
    // The other user makes the lock and holds it for the whole run.
    const std::string lock = folder + "/gameinfo.txt.lock";
    const pid_t holder = runAs(otherId, folder, {"/usr/bin/flock", lock, "/bin/sleep", "30"});
    for (int waited = 0; waited < 5000 && !fs::exists(lock); waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(lock));
    const auto start = std::chrono::steady_clock::now();
    const int saver = waitFor(runAs(playerId, folder, {staged.saver(), "gameinfo.txt", "a", "1.0"}), 20000);
    const auto took = std::chrono::steady_clock::now() - start;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    countRun(saver);
    EXPECT_EQ(saver, 0);
    // Every save was made (none waited 3 s and failed), and the file holds the last record.
    const std::string output = textOf(folder + "/output-" + std::to_string(playerId) + ".txt");
    int lastRound = 0;
    for (std::size_t at = output.find("saved "); at != std::string::npos; at = output.find("saved ", at + 1)) {
        lastRound = std::atoi(output.c_str() + at + 6);
    }
    EXPECT_GT(lastRound, 10) << output;
    EXPECT_LT(took, std::chrono::seconds(5));
    const GameInfoText::Reading reading = GameInfoText::parse(textOf(folder + "/gameinfo.txt"));
    tally.recordsLost = reading.bestScores[0] < lastRound ? 1 : 0;
    EXPECT_EQ(reading.bestScores[0], lastRound);
}

// Standard streams as some launchers leave them. Without a display the game says why it cannot
// start on standard error: into a pipe nobody reads that must fail quietly, not kill the game.
TEST(StandardStreamFaultTest, ABrokenPipeOrClosedStreamsNeverKillTheGame) {
    const std::string game = qvtest::runtimeDir() + "/quorvel";
    qvtest::FaultTally tally;
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed streams" : "broken pipe");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        close(pipeEnds[0]);
        const pid_t pid = fork();
        if (pid == 0) {
            if (closed) {
                close(STDIN_FILENO);
                close(STDOUT_FILENO);
                close(STDERR_FILENO);
            } else {
                dup2(pipeEnds[1], STDOUT_FILENO);
                dup2(pipeEnds[1], STDERR_FILENO);
            }
            // A signal the test runner ignores would be ignored by the game too.
            signal(SIGPIPE, SIG_DFL);
            setenv("DISPLAY", ":31999", 1);
            execl(game.c_str(), "quorvel", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        const int exitCode = waitFor(pid, 20000);
        ++tally.cases;
        tally.crashes += exitCode == -1 ? 1 : 0;
        tally.hangs += exitCode == -2 ? 1 : 0;
        EXPECT_EQ(exitCode, EXIT_FAILURE);
    }
    tally.print("ABrokenPipeOrClosedStreamsNeverKillTheGame");
}

} // namespace
