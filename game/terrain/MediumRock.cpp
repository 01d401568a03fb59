/*
 * Gives Destructible the data of a rock worth 2 points; the null sound label is what keeps it
 * silent.
 */
#include "terrain/MediumRock.h"

#include "GameConstants.h"

namespace {
const Destructible::Profile profile{mediumRockType, "mediumrock",           15,  nullptr, 2,
                                    false,          PowerUpKind::tripleGun, true};
}

MediumRock::MediumRock(int x, int y) : Destructible(profile, x, y) {}
