/*
 * Gives Destructible the data of a hut that takes ten counted gun hits, for 5 points.
 */
#include "terrain/SmallBuilding.h"

#include "GameConstants.h"

namespace {
const Destructible::Profile profile{
    smallBuildingType, "smallbuilding", 10, "gun-impact", 5, true, PowerUpKind::tripleGun, false};
}

SmallBuilding::SmallBuilding(int x, int y) : Destructible(profile, x, y) {}
