/*
 * Gives Destructible the data of a rock worth 3 points; its power-up kind goes unread, as it drops
 * none.
 */
#include "terrain/LargeRock.h"

#include "GameConstants.h"

namespace {
const Destructible::Profile profile{largeRockType,          "largerock", 25, "gun-impact", 3, false,
                                    PowerUpKind::tripleGun, true};
}

LargeRock::LargeRock(int x, int y) : Destructible(profile, x, y) {}
