#pragma once

#include "terrain/Destructible.h"

// A hut whose rubble may hold a triple-gun power-up. Unlike the other buildings it is not removed
// when it leaves the world; the level's clean-up takes it.
class SmallBuilding : public Destructible {
public:
    SmallBuilding(int x, int y);
};
