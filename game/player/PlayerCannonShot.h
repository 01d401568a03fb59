#pragma once

#include <string>

#include "kit/Shot.h"

// The tank's cannon shell. It starts one row above the cell it is given; the tank sets its velocity.
class PlayerCannonShot : public Shot {
public:
    PlayerCannonShot(int x, int y);

    // Whether a shell flies on over an object of typeName.
    static bool passesOver(const std::string& typeName);
};
