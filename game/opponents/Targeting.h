#pragma once

#include <qv/world/Position.h>

namespace qv {
class Object;
}

// The rules every opponent shares when it decides to fire and where its shot goes. A null target
// is never fired at.
class Targeting {
public:
    // How far below a shooter a target may be: three quarters of the screen's rows.
    static int firingRange();
    // The target is 1 to firingRange() - 1 rows below the shooter.
    static bool isInFiringBand(const qv::Object& shooter, const qv::Object* target);
    // The target is fewer than firingRange() rows above or below the shooter.
    static bool isWithinReach(const qv::Object& shooter, const qv::Object* target);
    // Some cell of the shooter's box lies in the view.
    static bool isOnScreen(const qv::Object& shooter);
    // The sideways speed that makes a shot leaving muzzle at downward speed `speed` pass through
    // target's cell. A target on the muzzle's own row cannot be reached that way; such a shot
    // falls straight down instead of getting an infinite speed.
    static float aimedVelocityX(qv::Position muzzle, qv::Position target, float speed);
    // Gives the shot, created on its shooter's row, its aimed sideways velocity.
    static void aim(qv::Object* shot, const qv::Object& target, float speed);
    // Where a shooter holding its weapon offset columns out fires from: on its own row, on the
    // side the target is on (the left when the target is straight above or below).
    static qv::Position muzzleToward(const qv::Object& shooter, const qv::Object& target, int offset);
};
