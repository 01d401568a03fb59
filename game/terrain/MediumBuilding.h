#pragma once

#include "terrain/Destructible.h"

// A building whose rubble may hold a rapid-cannon power-up.
class MediumBuilding : public Destructible {
public:
    MediumBuilding(int x, int y);
};
