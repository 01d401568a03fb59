#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Simulation.h"
#include "SoundLog.h"
#include "WorldFixture.h"

class Score;
class Tank;

namespace qvtest {

// The game's world with the player's tank, a score display, and records of the sounds asked for
// and of the "footsoldierdeath" reports: what the tests of the tank's opponents look at.
class BattlefieldFixture : public ::testing::Test {
protected:
    BattlefieldFixture();

    // Hands the object a collision with a stand-in of the given type name.
    static void collide(qv::Object* object, const std::string& typeName);
    static bool isScheduled(const qv::Object* object);
    // Labels of the sounds played once, in order.
    std::vector<std::string> played() const { return sounds.played(); }
    int countOf(const Cue& cue) const { return sounds.countOf(cue); }

    Simulation game;
    SoundLog sounds;
    Tank& tank;
    Score& score;
    ProbeObject& deathListener;
    std::vector<qv::Object*> deaths;
};

} // namespace qvtest
