/*
 * Gives Destructible the data of a rock whose power-up kind goes unread, as it drops none.
 */
#include "terrain/SmallRock.h"

#include "GameConstants.h"

namespace {
const Destructible::Profile profile{smallRockType,          "smallrock", 5, "gun-impact", 0, false,
                                    PowerUpKind::tripleGun, true};
}

SmallRock::SmallRock(int x, int y) : Destructible(profile, x, y) {}
