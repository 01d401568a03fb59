#pragma once

#include <string>

#include "kit/Shot.h"

// The tank's machine-gun bullet. The tank sets its velocity; it flies until it hits something it
// does not pass over or leaves the world.
class PlayerGunShot : public Shot {
public:
    PlayerGunShot(int x, int y);

    // Whether a bullet flies on over an object of typeName.
    static bool passesOver(const std::string& typeName);
};
