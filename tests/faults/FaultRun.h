#pragma once

#include <string>

#include "GameProcess.h"

namespace qvtest {

// A directory laid out as the game expects beyond its executable (font, "sprites/", "sounds/"),
// every file a link to the built data, so that one of them can be swapped for a faulty one. It is
// the current directory while the object lives.
class GameDirectory {
public:
    explicit GameDirectory(const std::string& name);
    ~GameDirectory();

    GameDirectory(const GameDirectory&) = delete;
    GameDirectory& operator=(const GameDirectory&) = delete;

private:
    std::string m_previous;
};

// How one run of the real game under a fault ended, counted for the suite's tally.
struct FaultTally {
    int cases = 0;
    int crashes = 0;
    int hangs = 0;
    int recordsLost = 0;

    // Counts the run's end: a crash when the game died on a signal, a hang when it did not end
    // in time (it is then killed).
    void countEnd(GameProcess& game, int exitCode);
    // Prints "fault tally: ..." for the test log.
    void print(const char* what) const;
};

// The saver that stands for another copy of the game: the build's, or a copy named by
// QV_TEST_SAVER (the test command stages one where another user can reach it).
std::string saverPath();

// Whether the game's log, when it is a regular file, has a line containing text.
bool gameLogHas(const std::string& text);

} // namespace qvtest
