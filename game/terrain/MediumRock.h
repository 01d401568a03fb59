#pragma once

#include "terrain/Destructible.h"

// A rock of fifteen hit points that crumbles without a sound.
class MediumRock : public Destructible {
public:
    MediumRock(int x, int y);
};
