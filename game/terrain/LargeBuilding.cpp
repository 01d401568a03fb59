/*
 * Gives Destructible the data of a building that takes thirty counted gun hits, for 15 points.
 */
#include "terrain/LargeBuilding.h"

#include "GameConstants.h"

namespace {
const Destructible::Profile profile{
    largeBuildingType, "largebuilding", 30, "gun-impact", 15, true, PowerUpKind::spreadCannon, true};
}

LargeBuilding::LargeBuilding(int x, int y) : Destructible(profile, x, y) {}
