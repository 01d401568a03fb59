#pragma once

#include "levels/Level.h"

// The second campaign level, "Russia": fortified lines of tank traps and a long run of jeeps, up to
// Borzan.
class LevelTwo : public Level {
public:
    LevelTwo();
};
