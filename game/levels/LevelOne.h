#pragma once

#include "levels/Level.h"

// The first campaign level, "Vietnam": the longest, meeting the enemies one kind at a time, up to
// Tuvane.
class LevelOne : public Level {
public:
    LevelOne();
};
