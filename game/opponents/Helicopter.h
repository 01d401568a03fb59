#pragma once

#include <qv/world/Object.h>

#include "kit/Countdown.h"

namespace qv {
class EventCollision;
class Sound;
} // namespace qv

// A helicopter patrolling from side to side across the view on the row where it appeared, raking
// the ground below with machine-gun fire. It takes ten gun hits or one cannon shell; the tank cannot
// reach it. Its rotor noise, one loop shared by
// all helicopters, lasts as long as the last of them.
class Helicopter : public qv::Object {
public:
    Helicopter(int x, int y);
    ~Helicopter() override;

    int handleEvent(const qv::Event& event) override;
    void draw() override;

    // The frame the next drawing shows; asking turns the rotor when its time has come, as drawing does.
    int takeFrame();
    bool isFacingRight() const { return m_facingRight; }
    int getHitPoints() const { return m_hitPoints; }
    const qv::Sound* getRotorSound() const { return m_rotorSound; }

private:
    void step();
    void patrol();
    void handleCollision(const qv::EventCollision& collision);
    void stopRotor();
    bool isAnotherHelicopterFlying() const;

    qv::Sound* m_rotorSound;
    Countdown m_fire;
    Countdown m_rotor;
    int m_hitPoints;
    bool m_facingRight = true;
    bool m_rotorPhase = true;
};
