// The autopilot's machine gun on a made-up field: what it fires at, and when.
#include <gtest/gtest.h>

#include <vector>

#include "Autopilot.h"
#include "BattlefieldFixture.h"
#include "GameConstants.h"
#include "WorldQueries.h"
#include "opponents/FootSoldier.h"
#include "player/Tank.h"

namespace {

using AutopilotGun = qvtest::BattlefieldFixture;

// Two soldiers far up the field, standing still, off the tank's column; the lower one is the more
// pressing. A bullet takes some thirty steps to reach either, and the gun fires every third step:
// once the first bullet is on its way to the lower one, the next go to the other, so that both
// fall in little more than the time a bullet takes to reach the farther. A gun that went on
// firing at the lower one until it fell would only then turn to the other, some thirty steps on.
TEST_F(AutopilotGun, TurnsFromATargetItsBulletInFlightWillHitToTheNext) {
    const qv::Position tankAt = tank.getPosition();
    FootSoldier* const lower = new FootSoldier(&tank, tankAt.x - 12, tankAt.y - 30);
    FootSoldier* const upper = new FootSoldier(&tank, tankAt.x + 12, tankAt.y - 34);
    Autopilot pilot;
    game.setPilot(&pilot);

    int firstFell = 0;
    int step = 0;
    while (step < 60 && deaths.size() < 2) {
        game.step();
        ++step;
        if (deaths.size() == 1 && firstFell == 0) {
            firstFell = step;
        }
    }

    ASSERT_EQ(deaths.size(), 2u) << "after " << step << " steps";
    EXPECT_EQ(deaths[0], lower);
    EXPECT_EQ(deaths[1], upper);
    // The second bullet left three steps after the first and flies a little farther.
    EXPECT_LE(step - firstFell, 10) << "the lower soldier fell at step " << firstFell << ", the upper at "
                                    << step;
}

} // namespace
