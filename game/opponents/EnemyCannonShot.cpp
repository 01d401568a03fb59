#include "opponents/EnemyCannonShot.h"

#include <iterator>

namespace {

// Unlike bullets, shells stop each other and are stopped by the player's shells.
const char* const passedTypes[] = {"EnemyGunShot",  "EnemyRocketShot", "BarbWire",      "FootSoldier",
                                   "RocketSoldier", "Helicopter",      "PlayerGunShot", "PowerUp"};

const Shot::Profile profile{"EnemyCannonShot", "enemycannonshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::explosion};

} // namespace

EnemyCannonShot::EnemyCannonShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    setVelocityY(2.0f);
}
