#include "kit/EnemyGunShot.h"

#include <iterator>

#include "GameConstants.h"

namespace {

// Bullets cross every other shot and what stands low or flies high; anything solid stops them.
const char* const passedTypes[] = {
    enemyCannonShotType, enemyRocketShotType, enemyGunShotType,  barbWireType,         footSoldierType,
    rocketSoldierType,   helicopterType,      playerGunShotType, playerCannonShotType, powerUpType};

const Shot::Profile profile{enemyGunShotType, "enemygunshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::gunImpactSound};

} // namespace

EnemyGunShot::EnemyGunShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    setVelocityY(1.0f);
}
