#pragma once

#include <random>

#include "Pilot.h"

// A player mashing the controls: keys and the button go up and down at random, the pointer
// jumps about (now and then past the window's edges), T fires a test shot at the tank and, rarely,
// Q gives the level up. It draws from its own generator, so the game's own random choices
// (std::rand) stay exactly as without it.
class RandomPilot : public Pilot {
public:
    explicit RandomPilot(unsigned seed);

    void control(PilotInput& input) override;

    // The chance per step of giving up with Q is 1 in oneIn; 0 never gives up.
    void setGiveUpChance(int oneIn) { m_giveUpOneIn = oneIn; }

private:
    bool chance(int oneIn);
    int between(int low, int high);

    std::minstd_rand m_random;
    int m_giveUpOneIn = 4000;
};
