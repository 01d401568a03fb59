/*
 * Waits above the world and swaps itself for a vehicle at row 0. Each step event tests the row;
 * hatch then picks the vehicle by name, passing the target only to the jeep and the enemy tank,
 * and removes the egg. The egg's own speed, which its constructor does not set, is the base for
 * the speed of those two.
 */
#include "opponents/Egg.h"

#include <utility>

#include <qv/core/Event.h>
#include <qv/graphics/GraphicsManager.h>

#include "GameConstants.h"
#include "kit/Demolition.h"
#include "opponents/Bomber.h"
#include "opponents/EnemyTank.h"
#include "opponents/Helicopter.h"
#include "opponents/Jeep.h"

namespace {
// Where each vehicle appears relative to the egg, so it comes in clear of the top edge.
constexpr int helicopterDrop = 1;
constexpr int enemyTankDrop = 5;
} // namespace

Egg::Egg(TankHandle target, const std::string& kind, int x, int y) : m_target(std::move(target)), m_kind(kind) {
    setCollisionKind(qv::CollisionKind::intangible);
    setPosition(qv::Position(x, y));
}

int Egg::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::stepEventType) {
        return 0;
    }
    // Rows above the world are negative, so an egg placed at -185 has 185 rows to drift before
    // this holds.
    if (getPosition().y >= 0 && !Demolition::isRemoved(*this)) {
        hatch();
    }
    return 1;
}

void Egg::hatch() {
    const qv::Position position = getPosition();
    if (m_kind == jeepType) {
        // Jeeps race down the screen at twice the pace of the scenery.
        Jeep* const jeep = new Jeep(m_target, position.x, position.y);
        jeep->setVelocityY(2.0f * getVelocityY());
    } else if (m_kind == bomberType) {
        new Bomber(position.x, position.y);
    } else if (m_kind == helicopterType) {
        new Helicopter(position.x, position.y + helicopterDrop);
    } else if (m_kind == enemyTankType) {
        EnemyTank* const tank = new EnemyTank(m_target, position.x, position.y + enemyTankDrop);
        tank->setVelocityY(getVelocityY());
    }
    // Reached for an unknown kind too, so such an egg does not linger and try again.
    Demolition::remove(this);
}

void Egg::draw() {
    const qv::Position position = getPosition();
    qv::GraphicsManager::getInstance().drawGlyph(position.x, position.y, 'O', qv::BLACK);
}
