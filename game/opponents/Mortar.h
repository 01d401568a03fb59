#pragma once

#include "kit/Countdown.h"
#include "opponents/Opponent.h"

namespace qv {
class EventCollision;
}

class Tank;

// A mortar pit whose crew lobs a bomb onto the tank's position every minute or so of steps. Gun
// fire kills the crew and silences it for good; the tank or a cannon shell wrecks the gun itself.
class Mortar : public Opponent {
public:
    Mortar(TankHandle target, int x, int y);

    void draw() override;

    // 0 unmanned, 1 manned and idle, 2 just fired.
    int currentFrame() const;
    bool isManned() const { return m_manned; }
    bool isFiring() const { return m_firing; }
    const Countdown& getFireCountdown() const { return m_fire; }

private:
    void step() override;
    void fire();
    void handleCollision(const qv::EventCollision& collision) override;

    Countdown m_fire;
    Countdown m_recoil;
    bool m_manned = true;
    bool m_firing = false;
};
