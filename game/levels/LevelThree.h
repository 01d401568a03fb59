#pragma once

#include "levels/Level.h"

// The third campaign level, "The United States of America": the shortest, of buildings, mines and
// bombers, up to Pellix.
class LevelThree : public Level {
public:
    LevelThree();
};
