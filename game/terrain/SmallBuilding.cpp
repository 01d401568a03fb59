#include "terrain/SmallBuilding.h"

namespace {
const Destructible::Profile profile{
    "SmallBuilding", "smallbuilding", 10, "gun-impact", 5, true, PowerUpKind::tripleGun, false};
}

SmallBuilding::SmallBuilding(int x, int y) : Destructible(profile, x, y) {}
