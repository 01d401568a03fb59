// The golden replays in tests/replays pin the game's rules: the autopilot's win of every level,
// random input, and a run played in the real window. Each must play again to its recorded end
// with every digest matching, through the checking code and through `quorvel --verify`.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <qv/files/RegularFile.h>
#include <qv/replay/ReplayCodec.h>
#include <qv/replay/ReplayFile.h>

#include "TestPaths.h"
#include "replays/ReplayCheck.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> goldenReplays() {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(qvtest::sourceDir() + "/tests/replays")) {
        if (entry.path().extension() == qv::ReplayFile::extension) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const std::string& path) {
    std::string bytes;
    std::string failure;
    EXPECT_TRUE(qv::RegularFile::readWhole(path, 1 << 20, bytes, failure)) << failure;
    return bytes;
}

struct Verification {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// The real program, without a display, on the files given; its lines of output.
Verification verifyWithTheProgram(const std::vector<std::string>& files) {
    std::string command = "env -u DISPLAY '" + qvtest::runtimeDir() + "/quorvel' --verify";
    for (const std::string& file : files) {
        command += " '" + file + "'";
    }
    command += " 2>/dev/null";
    Verification verification;
    FILE* const output = popen(command.c_str(), "r");
    if (output == nullptr) {
        return verification;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, output) != nullptr) {
        verification.lines.emplace_back(line);
    }
    const int status = pclose(output);
    verification.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return verification;
}

TEST(GoldenReplays, EveryOnePlaysAgainToItsRecordedEndAndReadsBackByteForByte) {
    const std::vector<std::string> files = goldenReplays();
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = bytesOf(file);
        qv::Replay replay;
        ASSERT_TRUE(qv::ReplayCodec::decode(bytes, replay).ok());
        EXPECT_EQ(qv::ReplayCodec::encode(replay), bytes);
        // A whole level's play fits in 16 kB.
        EXPECT_LT(bytes.size(), 16u * 1024u);

        const ReplayCheck::Result result = ReplayCheck::checkFile(file, "");
        EXPECT_EQ(result.verdict, ReplayCheck::Verdict::matched) << result.line;
    }
}

TEST(GoldenReplays, TheProgramVerifiesThemWithoutADisplayAndSaysWhatItFound) {
    const std::vector<std::string> files = goldenReplays();
    const Verification all = verifyWithTheProgram(files);
    EXPECT_EQ(all.exitCode, 0);
    ASSERT_EQ(all.lines.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(all.lines[i].rfind(files[i] + ": level ", 0), 0u) << all.lines[i];
        EXPECT_NE(all.lines[i].find(": matched"), std::string::npos) << all.lines[i];
    }

    // A copy whose score was changed, resealed so only the replay can tell: out of sync.
    qv::Replay replay;
    ASSERT_TRUE(qv::ReplayFile::read(files.front(), replay).ok());
    replay.score += 10;
    std::string failure;
    ASSERT_TRUE(qv::ReplayFile::write("changed.qvreplay", replay, failure)) << failure;
    std::ofstream("cut.qvreplay") << bytesOf(files.front()).substr(0, 100);

    const Verification changed = verifyWithTheProgram({files.front(), "changed.qvreplay"});
    EXPECT_EQ(changed.exitCode, 1);
    ASSERT_EQ(changed.lines.size(), 2u);
    EXPECT_NE(changed.lines[1].find("out of sync at step "), std::string::npos) << changed.lines[1];

    const Verification refused = verifyWithTheProgram({"changed.qvreplay", "cut.qvreplay", "."});
    EXPECT_EQ(refused.exitCode, 2);
    ASSERT_EQ(refused.lines.size(), 3u);
    EXPECT_NE(refused.lines[1].find("refused: truncated"), std::string::npos) << refused.lines[1];
    EXPECT_NE(refused.lines[2].find("refused: cannot be read: it is a directory"), std::string::npos)
        << refused.lines[2];
}

} // namespace
