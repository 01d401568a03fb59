#pragma once

#include "Object.h"

namespace qv {
class EventCollision;
}

// An enemy tank shell: falls two rows a step and explodes at the first thing it does not pass over.
class EnemyCannonShot : public qv::Object {
public:
    EnemyCannonShot(int x, int y);

    int handleEvent(const qv::Event& event) override;

private:
    void handleCollision(const qv::EventCollision& collision);
};
