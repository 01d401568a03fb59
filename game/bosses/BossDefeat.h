#pragma once

// What the world's removal of a boss means. Only a defeated boss, one whose hit points ran out,
// scores and wins the level; a boss cleared away with a lost level, or at shut-down, says nothing.
class BossDefeat {
public:
    // When hitPoints is 0 or less: adds points to the heads-up score, then tells the level it is
    // won, in that order, so the level's final score includes the boss.
    static void announce(int hitPoints, int points);
};
