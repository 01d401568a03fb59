// Replays pin the rules: a recorded run plays again to the same end with the same digests, and
// any change in what the world heard shows within a digest's interval.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SFML/Window/Keyboard.hpp>

#include <qv/replay/ReplayCodec.h>

#include "Autopilot.h"
#include "PausingPilot.h"
#include "Simulation.h"
#include "replays/ReplayCheck.h"
#include "replays/RunRecorder.h"

namespace {

// The shortest level, flown by the autopilot; the replay of its run.
constexpr int level = 3;
constexpr std::uint32_t seed = 1;
constexpr int budget = 4000;

qv::Replay record(Pilot& pilot) {
    qv::Replay replay;
    Simulation simulation;
    RunRecorder recorder([&replay](qv::Replay&& finished) { replay = std::move(finished); });
    simulation.setPilot(&pilot);
    simulation.startLevel(level, seed);
    simulation.runUntilLevelEnds(budget);
    recorder.finishUnfinished();
    return replay;
}

const qv::Replay& autopilotRun() {
    static const qv::Replay replay = [] {
        Autopilot pilot;
        return record(pilot);
    }();
    return replay;
}

ReplayCheck::Result check(const qv::Replay& replay) {
    return ReplayCheck::checkReplay(replay, "");
}

// A copy of replay with frame index changed by change.
qv::Replay withFrameChanged(const qv::Replay& replay, std::uint64_t index,
                            const std::function<void(qv::InputFrame&)>& change) {
    qv::Replay changed = replay;
    changed.digests = replay.digests;
    qv::Replay rebuilt;
    rebuilt.gameVersion = replay.gameVersion;
    rebuilt.level = replay.level;
    rebuilt.seed = replay.seed;
    rebuilt.outcome = replay.outcome;
    rebuilt.steps = replay.steps;
    rebuilt.score = replay.score;
    rebuilt.digests = replay.digests;
    std::uint64_t at = 0;
    for (const qv::Replay::Run& run : replay.runs()) {
        for (std::uint32_t i = 0; i < run.count; ++i, ++at) {
            qv::InputFrame frame = run.frame;
            if (i > 0) {
                frame.events.clear();
            }
            if (at == index) {
                change(frame);
            }
            rebuilt.appendFrame(frame);
        }
    }
    return rebuilt;
}

TEST(Replay, TheAutopilotsRunIsRecordedAndPlaysAgainToItsEnd) {
    const qv::Replay& replay = autopilotRun();
    ASSERT_EQ(replay.outcome, qv::ReplayOutcome::won);
    EXPECT_EQ(replay.level, level);
    EXPECT_EQ(replay.seed, seed);
    EXPECT_EQ(replay.digests.size(), replay.steps / qv::Replay::digestInterval);
    // Without a pause every frame is a step of the world, the one the level ended in too.
    EXPECT_EQ(replay.frameCount(), replay.steps + 1);

    const ReplayCheck::Result result = check(replay);
    EXPECT_EQ(result.verdict, ReplayCheck::Verdict::matched) << result.line;
    EXPECT_NE(result.line.find("won, score " + std::to_string(replay.score)), std::string::npos)
        << result.line;
}

// A change of one step's input the autopilot never makes: firing at its own tank (T), giving up.
struct Perturbation {
    const char* name;
    std::uint64_t frame;
    std::function<void(qv::InputFrame&)> change;
};

void PrintTo(const Perturbation& perturbation, std::ostream* out) {
    *out << perturbation.name << " at " << perturbation.frame;
}

void testFire(qv::InputFrame& frame) {
    qv::RecordedEvent press;
    press.kind = qv::RecordedEvent::Kind::keyPressed;
    press.code = sf::Keyboard::T;
    frame.events.push_back(press);
}

class ReplayPerturbed : public ::testing::TestWithParam<Perturbation> {};

TEST_P(ReplayPerturbed, GoesOutOfSyncByTheNextDigest) {
    const Perturbation& perturbation = GetParam();
    const qv::Replay changed = withFrameChanged(autopilotRun(), perturbation.frame, perturbation.change);
    const ReplayCheck::Result result = check(changed);
    ASSERT_EQ(result.verdict, ReplayCheck::Verdict::outOfSync) << result.line;
    // Frame k is heard in world step k + 1; a digest follows within the interval.
    const std::uint64_t k = perturbation.frame + 1;
    const std::string said = "out of sync at step ";
    const std::size_t at = result.line.find(said);
    ASSERT_NE(at, std::string::npos) << result.line;
    const std::uint64_t step = std::stoull(result.line.substr(at + said.size()));
    EXPECT_GE(step, k) << result.line;
    EXPECT_LT(step, k + qv::Replay::digestInterval) << result.line;
}

INSTANTIATE_TEST_SUITE_P(Steps, ReplayPerturbed,
                         ::testing::Values(Perturbation{"TestFire", 40, testFire},
                                           Perturbation{"TestFire", 899, testFire},
                                           Perturbation{"TestFire", 1500, testFire},
                                           Perturbation{"GiveUp", 700,
                                                        [](qv::InputFrame& frame) {
                                                            qv::RecordedEvent press;
                                                            press.kind = qv::RecordedEvent::Kind::keyPressed;
                                                            press.code = sf::Keyboard::Q;
                                                            frame.events.push_back(press);
                                                        }}),
                         [](const ::testing::TestParamInfo<Perturbation>& info) {
                             return std::string(info.param.name) + std::to_string(info.param.frame);
                         });

TEST(Replay, APausedAndResumedRunRecordsAndChecksAsTheUnpausedOne) {
    PausingPilot pausing({{300, 120, sf::Keyboard::P}, {1000, 45, sf::Keyboard::Escape}});
    const qv::Replay paused = record(pausing);
    const qv::Replay& unpaused = autopilotRun();

    EXPECT_EQ(paused.outcome, unpaused.outcome);
    EXPECT_EQ(paused.steps, unpaused.steps);
    EXPECT_EQ(paused.score, unpaused.score);
    EXPECT_EQ(paused.digests, unpaused.digests);
    // The paused steps are there, but cost a run of frames each.
    EXPECT_EQ(paused.frameCount(), unpaused.frameCount() + 120 + 45);
    EXPECT_LT(qv::ReplayCodec::encode(paused).size(), qv::ReplayCodec::encode(unpaused).size() + 40);

    const ReplayCheck::Result result = check(paused);
    EXPECT_EQ(result.verdict, ReplayCheck::Verdict::matched) << result.line;
}

TEST(Replay, ARunThatDoesNotEndAsRecordedIsOutOfSyncAtItsEnd) {
    qv::Replay changed = autopilotRun();
    changed.score += 1;
    const ReplayCheck::Result result = check(changed);
    EXPECT_EQ(result.verdict, ReplayCheck::Verdict::outOfSync) << result.line;
    // The step it ended in, the one after the last it completed.
    EXPECT_NE(result.line.find("step " + std::to_string(changed.steps + 1)), std::string::npos)
        << result.line;

    qv::Replay otherLevel = autopilotRun();
    otherLevel.level = 9;
    EXPECT_EQ(check(otherLevel).verdict, ReplayCheck::Verdict::refused);
}

} // namespace
