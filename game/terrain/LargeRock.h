#pragma once

#include "terrain/Destructible.h"

// The toughest rock: twenty-five hit points, the one most worth a cannon shell.
class LargeRock : public Destructible {
public:
    LargeRock(int x, int y);
};
