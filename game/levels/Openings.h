#pragma once

#include "levels/Placement.h"

// Opening screens more than one level starts with, placed before the level's own layout.
namespace openings {

// In view from the start: a large building in each bottom corner, wire, rocks and mines.
LayoutPart cornerBuildings();

} // namespace openings
