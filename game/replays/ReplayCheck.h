#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <qv/replay/Replay.h>
#include <qv/replay/ReplayChecker.h>

// Checks replays without a window: each in an engine started afresh for it, as the program starts
// (the game's data from dataDirectory), with a clock that does not wait, the level built from the
// replay's seed and its input played back step by step (ReplayChecker).
class ReplayCheck {
public:
    enum class Verdict { matched, outOfSync, refused };
    struct Result {
        Verdict verdict = Verdict::refused;
        // One line, without the file's name: "level 2, 6383 steps, won, score 1926: matched".
        std::string line;
    };

    // Reads and checks the file at path (anyone's: a replay may come from another player).
    static Result checkFile(const std::string& path, const std::string& dataDirectory);
    // Checks a replay already read. A level this game does not have is refused; so is a replay
    // when the engine cannot start (no game data).
    static Result checkReplay(const qv::Replay& replay, const std::string& dataDirectory);
    // The line for a replay played back to this verdict.
    static Result judge(const qv::Replay& replay, const qv::ReplayChecker::Verdict& verdict);
    // Each file in turn, one line on out ("NAME: ..."); the exit code: 0 when every one matched,
    // 2 when one was refused, else 1 when one went out of sync.
    static int checkFiles(const std::vector<std::string>& paths, const std::string& dataDirectory,
                          std::ostream& out);
};
