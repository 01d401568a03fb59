#include "player/PlayerCannonShot.h"

#include <iterator>

#include "GameConstants.h"

namespace {

// The shell flies through its own tank and bullets, power-ups it would otherwise destroy, and the
// enemies' bullets.
const char* const passedTypes[] = {tankType, playerGunShotType, powerUpType, enemyGunShotType};

const Shot::Profile profile{playerCannonShotType, "playercannonshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::explosion};

} // namespace

bool PlayerCannonShot::passesOver(const std::string& typeName) {
    return profile.passesOver(typeName);
}

// The muzzle is above the tank's centre.
PlayerCannonShot::PlayerCannonShot(int x, int y) : Shot(profile, qv::Position(x, y - 1)) {
    subscribe(qv::outEventType);
    subscribe(qv::collisionEventType);
}
