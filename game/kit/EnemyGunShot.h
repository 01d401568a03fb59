#pragma once

#include "kit/Shot.h"

// An enemy bullet: falls a row a step unless its shooter aims it, and stops at anything solid.
class EnemyGunShot : public Shot {
public:
    EnemyGunShot(int x, int y);
};
