#include "player/PlayerGunShot.h"

#include <iterator>

#include "GameConstants.h"

namespace {

// What the bullet flies over: the tank's own side, its shells, the enemies' bullets and shells,
// and things low or high enough to miss.
const char* const passedTypes[] = {enemyCannonShotType, barbWireType, powerUpType,         helicopterType,
                                   enemyGunShotType,    tankType,     playerCannonShotType};

const Shot::Profile profile{playerGunShotType, "playergunshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::gunImpactSound};

} // namespace

bool PlayerGunShot::passesOver(const std::string& typeName) {
    return profile.passesOver(typeName);
}

PlayerGunShot::PlayerGunShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    subscribe(qv::outEventType);
    subscribe(qv::collisionEventType);
}
