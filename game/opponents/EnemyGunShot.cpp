#include "opponents/EnemyGunShot.h"

#include <iterator>

namespace {

// Bullets cross every other shot and what stands low or flies high; anything solid stops them.
const char* const passedTypes[] = {"EnemyCannonShot",  "EnemyRocketShot", "EnemyGunShot", "BarbWire",
                                   "FootSoldier",      "RocketSoldier",   "Helicopter",   "PlayerGunShot",
                                   "PlayerCannonShot", "PowerUp"};

const Shot::Profile profile{"EnemyGunShot", "enemygunshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::gunImpactSound};

} // namespace

EnemyGunShot::EnemyGunShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    setVelocityY(1.0f);
}
