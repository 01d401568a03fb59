/*
 * Places the health display at the bottom right, in black.
 */
#include "hud/Health.h"

#include "GameConstants.h"

Health::Health() {
    setLocation(qv::ViewLocation::bottomRight);
    setLabel(healthLabel);
    setColor(qv::BLACK);
}
