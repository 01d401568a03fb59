#pragma once

#include "Object.h"

namespace qv {
class EventCollision;
}

// An enemy machine-gun bullet: falls one row a step (shooters may add a sideways velocity) and
// stops with an impact sound at the first thing it does not pass over.
class EnemyGunShot : public qv::Object {
public:
    EnemyGunShot(int x, int y);

    int handleEvent(const qv::Event& event) override;

private:
    void handleCollision(const qv::EventCollision& collision);
};
