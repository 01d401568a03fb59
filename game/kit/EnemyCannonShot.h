#pragma once

#include "kit/Shot.h"

// An enemy tank shell: falls two rows a step and explodes at the first thing it does not pass over.
class EnemyCannonShot : public Shot {
public:
    EnemyCannonShot(int x, int y);
};
