#pragma once

#include "terrain/Destructible.h"

// The largest building; its rubble may hold a spread-cannon power-up.
class LargeBuilding : public Destructible {
public:
    LargeBuilding(int x, int y);
};
