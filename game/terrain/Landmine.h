#pragma once

#include "Object.h"

// A blinking mine that goes off under anything the player sends at it, for no score.
class Landmine : public qv::Object {
public:
    Landmine(int x, int y);

    int handleEvent(const qv::Event& event) override;
};
