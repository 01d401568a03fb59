#pragma once

#include "terrain/Destructible.h"

// The weakest rock: five hit windows of machine-gun fire break it, for no score.
class SmallRock : public Destructible {
public:
    SmallRock(int x, int y);
};
