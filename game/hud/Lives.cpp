/*
 * Places the lives display at the bottom centre, in black.
 */
#include "hud/Lives.h"

#include "GameConstants.h"

Lives::Lives() {
    setLocation(qv::ViewLocation::bottomCenter);
    setLabel(livesLabel);
    setColor(qv::BLACK);
}
