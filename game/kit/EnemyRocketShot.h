#pragma once

#include "kit/Shot.h"

// An enemy rocket: falls half a row a step (shooters may change that or add a sideways velocity)
// and explodes at the first thing it does not pass over.
class EnemyRocketShot : public Shot {
public:
    EnemyRocketShot(int x, int y);
};
