#pragma once

#include "Object.h"

namespace qv {
class EventCollision;
}

// The tank's machine-gun bullet. The tank sets its velocity; it flies until it hits something it
// does not pass over or leaves the world.
class PlayerGunShot : public qv::Object {
public:
    PlayerGunShot(int x, int y);

    int handleEvent(const qv::Event& event) override;

private:
    void handleCollision(const qv::EventCollision& collision);
};
