#pragma once

#include "kit/Shot.h"

// The tank's machine-gun bullet. The tank sets its velocity; it flies until it hits something it
// does not pass over or leaves the world.
class PlayerGunShot : public Shot {
public:
    PlayerGunShot(int x, int y);
};
