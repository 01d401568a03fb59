#pragma once

#include "Countdown.h"
#include "Object.h"

namespace qv {
class EventCollision;
}

class Tank;

// A soldier with a rocket launcher: slower and rarer shots than the rifleman's, and his launcher
// shows whether a rocket is ready. Dies like the rifleman, for a higher score.
class RocketSoldier : public qv::Object {
public:
    RocketSoldier(Tank* target, int x, int y);

    int handleEvent(const qv::Event& event) override;
    void draw() override;

    // 0/1 facing left loaded/empty, 2/3 facing right loaded/empty.
    int currentFrame() const;
    bool isLoaded() const { return m_loaded; }
    const Countdown& getFireCountdown() const { return m_fire; }

private:
    void step();
    void fire();
    void handleCollision(const qv::EventCollision& collision);

    Tank* m_target;
    Countdown m_fire;
    bool m_loaded = true;
};
