#pragma once

#include "Object.h"

namespace qv {
class EventCollision;
}

class Tank;

// An enemy that watches the player's tank: every step it acts, it reacts to what runs into it, and
// it retires when it drifts out of the world.
class Opponent : public qv::Object {
public:
    int handleEvent(const qv::Event& event) override;

protected:
    // reportsEnd: whether leaving the world is reported as a "footsoldierdeath", for a boss that
    // keeps track of what it sent out.
    Opponent(Tank* target, bool reportsEnd);

    Tank* target() const { return m_target; }

    virtual void step() = 0;
    virtual void handleCollision(const qv::EventCollision& collision) = 0;

private:
    Tank* m_target;
    bool m_reportsEnd;
};
