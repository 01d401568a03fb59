// The pace a replay is watched at: how many steps each shown frame holds at every speed, paused,
// stepping and jumping. The world's steps are never lost or added, only spread over frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qv/replay/PlaybackPace.h>

namespace {

std::vector<int> stepsOver(qv::PlaybackPace& pace, int frames) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        steps.push_back(pace.stepsForFrame());
    }
    return steps;
}

TEST(PlaybackPaceTest, EachSpeedSpreadsItsStepsOverTheFrames) {
    struct Case {
        int changes; // faster (+) or slower (-) from the speed played
        std::string shown;
        std::vector<int> steps; // over eight frames
    };
    const Case cases[] = {
        {-2, "1/4x", {0, 0, 0, 1, 0, 0, 0, 1}},
        {-1, "1/2x", {0, 1, 0, 1, 0, 1, 0, 1}},
        {0, "1x", {1, 1, 1, 1, 1, 1, 1, 1}},
        {1, "2x", {2, 2, 2, 2, 2, 2, 2, 2}},
        {4, "16x", {16, 16, 16, 16, 16, 16, 16, 16}},
        // No faster than sixteen times, no slower than a quarter.
        {9, "16x", {16, 16, 16, 16, 16, 16, 16, 16}},
        {-9, "1/4x", {0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        qv::PlaybackPace pace;
        for (int i = 0; i < c.changes; ++i) {
            pace.faster();
        }
        for (int i = 0; i > c.changes; --i) {
            pace.slower();
        }
        EXPECT_EQ(pace.describeSpeed(), c.shown) << c.changes;
        EXPECT_EQ(stepsOver(pace, 8), c.steps) << c.changes;
    }
}

TEST(PlaybackPaceTest, PausedItHoldsTheWorldButStepsAndJumpsWhenAsked) {
    qv::PlaybackPace pace;
    pace.togglePause();
    EXPECT_EQ(stepsOver(pace, 3), (std::vector<int>{0, 0, 0}));
    pace.stepOnce();
    pace.stepOnce();
    EXPECT_EQ(stepsOver(pace, 2), (std::vector<int>{2, 0}));
    pace.jump(900);
    pace.jump(0);
    pace.jump(-5);
    EXPECT_EQ(stepsOver(pace, 2), (std::vector<int>{900, 0}));
    pace.togglePause();
    EXPECT_EQ(stepsOver(pace, 2), (std::vector<int>{1, 1}));
    // A step asked for while playing pauses, after the step.
    pace.stepOnce();
    EXPECT_TRUE(pace.isPaused());
    EXPECT_EQ(stepsOver(pace, 2), (std::vector<int>{1, 0}));
}

TEST(PlaybackPaceTest, ASlowSpeedKeepsItsQuarterStepsAcrossAChange) {
    qv::PlaybackPace pace;
    pace.slower();
    pace.slower();
    EXPECT_EQ(stepsOver(pace, 2), (std::vector<int>{0, 0}));
    // Half a step owed already: at a half the next frame completes it.
    pace.faster();
    EXPECT_EQ(stepsOver(pace, 2), (std::vector<int>{1, 0}));
}

} // namespace
