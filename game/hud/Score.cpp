/*
 * Places the score display at the bottom left, in black.
 */
#include "hud/Score.h"

#include "GameConstants.h"

Score::Score() {
    setLocation(qv::ViewLocation::bottomLeft);
    setLabel(scoreLabel);
    setColor(qv::BLACK);
}
