#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "WorldFixture.h"
#include "kit/SoundCue.h"

class Score;
class Tank;

namespace qvtest {

// A sound the game asked for, as the sound observer saw it.
struct Cue {
    std::string label;
    SoundCue::Action action;

    bool operator==(const Cue& other) const { return label == other.label && action == other.action; }
};

// The game's world with the player's tank, a score display, and records of the sounds asked for
// and of the "footsoldierdeath" reports: what the tests of the tank's opponents look at.
class BattlefieldFixture : public ::testing::Test {
protected:
    BattlefieldFixture();
    ~BattlefieldFixture() override;

    // Hands the object a collision with a stand-in of the given type name.
    static void collide(qv::Object* object, const std::string& typeName);
    static bool isScheduled(const qv::Object* object);
    // Labels of the sounds played once, in order.
    std::vector<std::string> played() const;
    int countOf(const Cue& cue) const;

    HeadlessGame game;
    Tank& tank;
    Score& score;
    ProbeObject& deathListener;
    std::vector<Cue> cues;
    std::vector<qv::Object*> deaths;
};

} // namespace qvtest
