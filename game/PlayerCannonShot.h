#pragma once

#include "Object.h"

namespace qv {
class EventCollision;
}

// The tank's cannon shell. It starts one row above the cell it is fired from and explodes at the
// first thing it does not pass over.
class PlayerCannonShot : public qv::Object {
public:
    PlayerCannonShot(int x, int y);

    int handleEvent(const qv::Event& event) override;

private:
    void handleCollision(const qv::EventCollision& collision);
};
