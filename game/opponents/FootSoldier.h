#pragma once

#include "kit/Countdown.h"
#include "opponents/Opponent.h"

namespace qv {
class EventCollision;
}

class Tank;

// A rifleman standing in the scenery. Every few steps he fires an aimed bullet at the tank when it
// is below him and within range and he is on screen; one hit of anything the player has kills him.
// His end, killed or passed by, is reported so that a boss that sent him out can replace him.
class FootSoldier : public Opponent {
public:
    FootSoldier(TankHandle target, int x, int y);

    void draw() override;

    // 0 facing right (the tank is further right), 1 facing left.
    int currentFrame() const;
    const Countdown& getFireCountdown() const { return m_fire; }

private:
    void step() override;
    void fire();
    void handleCollision(const qv::EventCollision& collision) override;

    Countdown m_fire;
};
