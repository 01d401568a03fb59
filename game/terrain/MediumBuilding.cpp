/*
 * Gives Destructible the data of a building that takes twenty counted gun hits, for 10 points.
 */
#include "terrain/MediumBuilding.h"

#include "GameConstants.h"

namespace {
const Destructible::Profile profile{
    mediumBuildingType, "mediumbuilding", 20, "gun-impact", 10, true, PowerUpKind::rapidCannon, true};
}

MediumBuilding::MediumBuilding(int x, int y) : Destructible(profile, x, y) {}
