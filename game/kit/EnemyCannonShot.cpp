#include "kit/EnemyCannonShot.h"

#include <iterator>

#include "GameConstants.h"

namespace {

// Unlike bullets, shells stop each other and are stopped by the player's shells.
const char* const passedTypes[] = {enemyGunShotType,  enemyRocketShotType, barbWireType,      footSoldierType,
                                   rocketSoldierType, helicopterType,      playerGunShotType, powerUpType};

const Shot::Profile profile{enemyCannonShotType, "enemycannonshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::explosion};

} // namespace

EnemyCannonShot::EnemyCannonShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    setVelocityY(2.0f);
}
