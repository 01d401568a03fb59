/*
 * Builds a pick-up whose kind decides its sprite here and its effect later, when the tank reads
 * getKind().
 */
#include "player/PowerUp.h"

#include <qv/core/LogManager.h>
#include <qv/resources/ResourceManager.h>

#include "GameConstants.h"

PowerUp::PowerUp(int kind, int x, int y) : m_kind(kind) {
    const char* const label = spriteLabelOf(kind);
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(label);
    if (sprite != nullptr) {
        setSprite(sprite);
        setFrameDelay(3);
    } else {
        // A missing sprite is only logged; the pick-up still gets its position and type name, so
        // the tank can recognise it.
        qv::LogManager::getInstance().logMessage("PowerUp::PowerUp(): Warning! Sprite '%s' not found", label);
    }
    setPosition(qv::Position(x, y));
    setTypeName(powerUpType);
}

PowerUp::PowerUp(PowerUpKind kind, int x, int y) : PowerUp(static_cast<int>(kind), x, y) {}

const char* PowerUp::spriteLabelOf(int kind) {
    // The enum's underlying type is int, so casting any int is well defined. Unknown kinds match
    // no case and share the plain "powerup" label with spreadCannon.
    switch (static_cast<PowerUpKind>(kind)) {
    case PowerUpKind::tripleGun:
        return "powerup2";
    case PowerUpKind::rapidCannon:
        return "powerup1";
    case PowerUpKind::extraHealth:
        return "powerup3";
    case PowerUpKind::spreadCannon:
        break;
    }
    return "powerup";
}
