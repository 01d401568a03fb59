#pragma once

#include "kit/Countdown.h"
#include "opponents/Opponent.h"

namespace qv {
class EventCollision;
}

class Tank;

// An enemy tank that edges sideways to line up with the player and shells straight down once it is
// nearly above. Machine-gun fire bounces off it; the tank ramming it or a cannon shell kills it.
class EnemyTank : public Opponent {
public:
    EnemyTank(TankHandle target, int x, int y);

    const Countdown& getFireCountdown() const { return m_fire; }
    const Countdown& getMoveCountdown() const { return m_move; }

private:
    void step() override;
    void lineUp();
    void sidestep(int dx);
    void fire();
    void handleCollision(const qv::EventCollision& collision) override;

    Countdown m_fire;
    Countdown m_move;
};
