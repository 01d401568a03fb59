#pragma once

#include "kit/Countdown.h"
#include "opponents/Opponent.h"
#include "terrain/HitWindow.h"

namespace qv {
class EventCollision;
}

class Tank;

// A jeep racing down the screen with a mounted machine gun. It fires aimed bursts at the tank
// whenever the tank is within reach above or below it, shrugs off gun fire for a while after each
// counted hit, and dies to the tank, a cannon shell or its fifth counted gun hit.
class Jeep : public Opponent {
public:
    Jeep(TankHandle target, int x, int y);

    void draw() override;

    // The frame the next drawing shows: 4 once after each counted hit, else the driving frame.
    // Asking uses up the hit frame, as drawing does.
    int takeFrame();
    int getDrivingFrame() const { return m_drivingFrame; }
    const HitWindow& getHitWindow() const { return m_hitWindow; }
    const Countdown& getFireCountdown() const { return m_fire; }

private:
    void step() override;
    void animate();
    void fire();
    void handleCollision(const qv::EventCollision& collision) override;

    Countdown m_fire;
    Countdown m_animation;
    int m_drivingFrame = 0;
    HitWindow m_hitWindow;
};
