// Best scores under the worst a machine does to them: two copies of the game saving into one file
// at once, and a copy killed in the middle of a save. The file is never damaged and no record that
// a copy saw saved is ever missing from it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <qv/files/RegularFile.h>

#include "FaultRun.h"
#include "shell/GameInfo.h"
#include "shell/GameInfoText.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* scoreFile = "gameinfo.txt";

// One gameinfo_saver process, its output read line by line through a pipe.
class Saver {
public:
    Saver(const char* role, double seconds) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        const std::string saver = qvtest::saverPath();
        const std::string duration = std::to_string(seconds);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(saver.c_str(), "gameinfo_saver", scoreFile, role, duration.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_output = fdopen(fds[0], "r");
    }
    ~Saver() {
        kill9();
        if (m_output != nullptr) {
            std::fclose(m_output);
        }
    }

    // Every line it printed until its end.
    std::vector<std::string> lines() {
        std::vector<std::string> result;
        std::string line;
        while (nextLine(line)) {
            result.push_back(line);
        }
        return result;
    }
    // Waits for its next line; false at its end.
    bool nextLine(std::string& line) {
        char buffer[256];
        if (m_output == nullptr || std::fgets(buffer, sizeof buffer, m_output) == nullptr) {
            return false;
        }
        line = buffer;
        return true;
    }
    // Its exit code, or -1 when killed by a signal.
    int wait() {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid) {
            return -1;
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill9() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    std::FILE* m_output = nullptr;
};

// The highest scores among "saved L1 L2 L3" lines.
void raiseToSaved(const std::vector<std::string>& lines, int (&best)[GameInfo::levelCount]) {
    for (const std::string& line : lines) {
        int saved[GameInfo::levelCount] = {};
        if (std::sscanf(line.c_str(), "saved %d %d %d", &saved[0], &saved[1], &saved[2]) == 3) {
            for (int level = 0; level < GameInfo::levelCount; ++level) {
                best[level] = std::max(best[level], saved[level]);
            }
        }
    }
}

// The file's scores; false when it is missing or not whole.
bool readScores(int (&scores)[GameInfo::levelCount]) {
    std::string content;
    std::string failure;
    if (!qv::RegularFile::readWhole(scoreFile, GameInfo::maxFileBytes, content, failure)) {
        return false;
    }
    const GameInfoText::Reading reading = GameInfoText::parse(content);
    for (int level = 0; level < GameInfo::levelCount; ++level) {
        scores[level] = reading.bestScores[level];
    }
    return reading.wellFormed;
}

// Records the file is missing compared with what the copies saw saved.
int lostRecords(const int (&saved)[GameInfo::levelCount], const int (&file)[GameInfo::levelCount]) {
    int lost = 0;
    for (int level = 0; level < GameInfo::levelCount; ++level) {
        lost += file[level] < saved[level] ? 1 : 0;
    }
    return lost;
}

class ScoreSaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all("saves");
        fs::create_directory("saves");
        fs::current_path("saves");
    }
    void TearDown() override {
        fs::current_path("..");
        tally.print(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    qvtest::FaultTally tally;
};

TEST_F(ScoreSaveFaultTest, TwoCopiesSavingAtOnceNeverDamageTheFileNorLoseARecord) {
    Saver a("a", 3.0);
    Saver b("b", 3.0);
    int saved[GameInfo::levelCount] = {};
    // Both read at once, so that neither copy ever waits on a full pipe.
    std::vector<std::string> linesB;
    std::thread readerB([&] { linesB = b.lines(); });
    const std::vector<std::string> linesA = a.lines();
    readerB.join();
    raiseToSaved(linesA, saved);
    raiseToSaved(linesB, saved);
    // Exit code 3 would mean a copy found the file damaged after one of its saves.
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    int file[GameInfo::levelCount] = {};
    ASSERT_TRUE(readScores(file));
    tally.cases = static_cast<int>(linesA.size() + linesB.size());
    tally.recordsLost = lostRecords(saved, file);
    EXPECT_EQ(tally.recordsLost, 0) << saved[0] << " " << saved[1] << " " << saved[2];
    // Both copies really saved, many times over.
    EXPECT_GT(saved[0], 10);
    EXPECT_GT(saved[1], 10);
    EXPECT_EQ(file[0], saved[0]);
    EXPECT_EQ(file[1], saved[1]);
    EXPECT_EQ(file[2], saved[2]);
}

TEST_F(ScoreSaveFaultTest, ACopyKilledInTheMiddleOfSavingLeavesAWholeFileWithEveryRecord) {
    std::mt19937 random(12345);
    int saved[GameInfo::levelCount] = {};
    for (int round = 0; round < 30; ++round) {
        Saver saver(round % 2 == 0 ? "a" : "b", 10.0);
        // The kill comes after a first save, however slow the machine, so every round has
        // records to lose.
        std::vector<std::string> lines(1);
        ASSERT_TRUE(saver.nextLine(lines[0])) << "round " << round << ": the saver ended without a line";
        ASSERT_EQ(lines[0].rfind("saved ", 0), 0u) << "round " << round << ": " << lines[0];
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 120));
        saver.kill9();
        for (const std::string& line : saver.lines()) {
            lines.push_back(line);
        }
        raiseToSaved(lines, saved);
        ++tally.cases;
        int file[GameInfo::levelCount] = {};
        ASSERT_TRUE(readScores(file)) << "round " << round;
        const int lost = lostRecords(saved, file);
        tally.recordsLost += lost;
        EXPECT_EQ(lost, 0) << "round " << round;
    }
    // A temporary left by a killed save is cleared by the next save.
    Saver last("a", 0.2);
    last.lines();
    EXPECT_EQ(last.wait(), 0);
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        EXPECT_EQ(entry.path().filename().string().find("gameinfo.txt.tmp-"), std::string::npos) << entry.path();
    }
}

} // namespace
