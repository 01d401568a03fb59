#pragma once

#include "Object.h"

namespace qv {
class EventCollision;
}

// An enemy rocket: falls half a row a step (shooters may change that or add a sideways velocity)
// and explodes at the first thing it does not pass over.
class EnemyRocketShot : public qv::Object {
public:
    EnemyRocketShot(int x, int y);

    int handleEvent(const qv::Event& event) override;

private:
    void handleCollision(const qv::EventCollision& collision);
};
