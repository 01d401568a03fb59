#pragma once

#include "FakeClock.h"

namespace qvtest {

// The game's engine set-up without a window: log, resources (the real game data), and a world of
// the game's size with the view at its top centre. Steps run through the real game loop step on
// a fake clock, so they take no real time.
class HeadlessGame {
public:
    // loadData: load the game's sprites, sounds and music as the program does.
    explicit HeadlessGame(bool loadData = true);
    ~HeadlessGame();

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs n full loop steps: input, step event, world update, drawing.
    void runSteps(int n);
    FakeClock& clock() { return m_clock; }

private:
    FakeClock m_clock;
};

} // namespace qvtest
