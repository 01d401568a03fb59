#include "opponents/EnemyRocketShot.h"

#include <iterator>

namespace {

// Rockets are the softest target: any player shot, and another rocket, brings them down.
const char* const passedTypes[] = {"EnemyGunShot",  "EnemyCannonShot", "BarbWire", "FootSoldier",
                                   "RocketSoldier", "Helicopter",      "PowerUp"};

const Shot::Profile profile{"EnemyRocketShot", "enemyrocketshot", passedTypes, std::size(passedTypes),
                            Shot::Impact::explosion};

} // namespace

EnemyRocketShot::EnemyRocketShot(int x, int y) : Shot(profile, qv::Position(x, y)) {
    setVelocityY(0.5f);
}
