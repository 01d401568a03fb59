#pragma once

#include "kit/Countdown.h"
#include "opponents/Opponent.h"

namespace qv {
class EventCollision;
}

class Tank;

// A soldier with a rocket launcher: slower and rarer shots than the rifleman's, and his launcher
// shows whether a rocket is ready. Dies like the rifleman, for a higher score.
class RocketSoldier : public Opponent {
public:
    RocketSoldier(TankHandle target, int x, int y);

    void draw() override;

    // 0/1 facing left loaded/empty, 2/3 facing right loaded/empty.
    int currentFrame() const;
    bool isLoaded() const { return m_loaded; }
    const Countdown& getFireCountdown() const { return m_fire; }

private:
    void step() override;
    void fire();
    void handleCollision(const qv::EventCollision& collision) override;

    Countdown m_fire;
    bool m_loaded = true;
};
