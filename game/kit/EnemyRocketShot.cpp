#include "kit/EnemyRocketShot.h"

#include <iterator>

#include "GameConstants.h"

namespace {

// Rockets are the softest target: any player shot, and another rocket, brings them down.
const char* const passedTypes[] = {enemyGunShotType,  enemyCannonShotType, barbWireType, footSoldierType,
                                   rocketSoldierType, helicopterType,      powerUpType};

const Shot::Profile profile{enemyRocketShotType, "enemyrocketshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::explosion};

} // namespace

EnemyRocketShot::EnemyRocketShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    setVelocityY(0.5f);
}
