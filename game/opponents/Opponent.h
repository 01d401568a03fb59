#pragma once

#include <qv/world/Object.h>

#include "player/TankHandle.h"

namespace qv {
class EventCollision;
}

// An enemy that watches the player's tank: every step it acts, it reacts to what runs into it, and
// it retires when it drifts out of the world, or when its tank is gone with the level it fought in.
class Opponent : public qv::Object {
public:
    int handleEvent(const qv::Event& event) override;

protected:
    // reportsEnd: whether leaving the world is reported as a "footsoldierdeath", for a boss that
    // keeps track of what it sent out.
    Opponent(TankHandle target, bool reportsEnd);

    // Null when there is no tank to aim at.
    Tank* target() const { return m_target.get(); }

    virtual void step() = 0;
    virtual void handleCollision(const qv::EventCollision& collision) = 0;

private:
    TankHandle m_target;
    bool m_reportsEnd;
};
