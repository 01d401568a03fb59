// The autopilot's games, and one of random input, as known values: with a fixed seed and pilot a
// level plays the same game step for step, so its outcome (steps, score, lives) and the world at
// fixed steps are known. The guard of the game's rules is the golden replays (GoldenReplayTest):
// recorded input, which no change of a pilot moves. This table moves with the autopilot as well as
// with the rules: a change of the autopilot records it again in a commit of its own, and a
// restructuring leaves it as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <qv/world/WorldManager.h>

#include "Autopilot.h"
#include "OutcomeRecorder.h"
#include "RandomPilot.h"
#include "Simulation.h"
#include "WorldDigest.h"
#include "player/Tank.h"

namespace {

using qvtest::worldDigest;

// Steps at which the world's digest is taken: early, mid-level and before the shortest level ends.
constexpr int digestSteps[] = {250, 1000, 1900};
constexpr int digestCount = sizeof(digestSteps) / sizeof(digestSteps[0]);

struct Outcome {
    const char* verdict;
    int score;
    int steps;
    int lives;
    // 0 for a step the level did not reach.
    std::uint32_t digests[digestCount];
};

struct PlayCase {
    int level;
    unsigned seed;
    bool random;
    int budget;
    Outcome expected;
};

void PrintTo(const PlayCase& play, std::ostream* out) {
    *out << "level " << play.level << " seed " << play.seed << (play.random ? " random" : "");
}

const Tank* findTank() {
    for (qv::Object* object : qv::WorldManager::getInstance().objects()) {
        if (const Tank* const tank = dynamic_cast<const Tank*>(object)) {
            return tank;
        }
    }
    return nullptr;
}

// Plays as qv-autoplay does: to the level's report or the budget, lives as last seen on the tank.
Outcome play(const PlayCase& play) {
    Simulation simulation;
    Autopilot autopilot;
    RandomPilot random(play.seed);
    simulation.setPilot(play.random ? static_cast<Pilot*>(&random) : &autopilot);
    simulation.startLevel(play.level, play.seed);
    Outcome outcome{"unfinished", 0, 0, startingLives, {}};
    int nextDigest = 0;
    while (outcome.steps < play.budget && simulation.getOutcome().getReportCount() == 0) {
        simulation.step();
        ++outcome.steps;
        if (const Tank* const tank = findTank()) {
            outcome.lives = tank->getLives();
        }
        if (nextDigest < digestCount && outcome.steps == digestSteps[nextDigest]) {
            outcome.digests[nextDigest++] = worldDigest();
        }
    }
    const OutcomeRecorder& recorded = simulation.getOutcome();
    if (recorded.getReportCount() > 0) {
        outcome.verdict = recorded.wasCompleted() ? "won" : "lost";
    }
    outcome.score = recorded.getScore();
    return outcome;
}

class SameOutcome : public ::testing::TestWithParam<PlayCase> {};

TEST_P(SameOutcome, PlaysTheRecordedGame) {
    const PlayCase& expected = GetParam();
    const Outcome actual = play(expected);

    EXPECT_STREQ(expected.expected.verdict, actual.verdict);
    EXPECT_EQ(expected.expected.score, actual.score);
    EXPECT_EQ(expected.expected.steps, actual.steps);
    EXPECT_EQ(expected.expected.lives, actual.lives);
    for (int i = 0; i < digestCount; ++i) {
        EXPECT_EQ(expected.expected.digests[i], actual.digests[i]) << "world at step " << digestSteps[i];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Recorded, SameOutcome, ::testing::Values(
    PlayCase{1, 1, false, 12000, {"won", 759, 3182, 3, {287154197u, 809295626u, 1542762068u}}},
    PlayCase{1, 2, false, 12000, {"won", 759, 3195, 3, {287154197u, 2008239686u, 2159461857u}}},
    PlayCase{1, 3, false, 12000, {"won", 749, 3198, 3, {287154197u, 3321387403u, 2159461857u}}},
    PlayCase{2, 1, false, 12000, {"won", 1271, 4400, 3, {2424915555u, 3283136785u, 2125638454u}}},
    PlayCase{2, 2, false, 12000, {"won", 1271, 4400, 3, {2424915555u, 294988534u, 3642679239u}}},
    PlayCase{2, 3, false, 12000, {"won", 1270, 4400, 3, {2424915555u, 3338292977u, 1870030701u}}},
    PlayCase{3, 1, false, 12000, {"won", 248, 1979, 3, {4038003242u, 3609870558u, 3032030585u}}},
    PlayCase{3, 2, false, 12000, {"won", 248, 1983, 3, {3730919569u, 1055579819u, 3653091115u}}},
    PlayCase{3, 3, false, 12000, {"won", 248, 1983, 3, {3730919569u, 1055579819u, 3653091115u}}},
    PlayCase{2, 7, true, 3000, {"lost", 0, 870, 2, {574368703u, 0u, 0u}}}),
    [](const ::testing::TestParamInfo<PlayCase>& info) {
        return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed) +
               (info.param.random ? "Random" : "");
    });
// clang-format on

} // namespace
