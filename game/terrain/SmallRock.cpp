#include "terrain/SmallRock.h"

namespace {
const Destructible::Profile profile{
    "SmallRock", "smallrock", 5, "gun-impact", 0, false, PowerUpKind::tripleGun, true};
}

SmallRock::SmallRock(int x, int y) : Destructible(profile, x, y) {}
