#include "player/PlayerCannonShot.h"

#include <iterator>

namespace {

// The shell flies through its own tank and bullets, power-ups it would otherwise destroy, and the
// enemies' bullets.
const char* const passedTypes[] = {"Tank", "PlayerGunShot", "PowerUp", "EnemyGunShot"};

const Shot::Profile profile{"PlayerCannonShot", "playercannonshot", passedTypes, std::size(passedTypes),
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
