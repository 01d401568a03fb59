#include "opponents/Opponent.h"

#include <utility>

#include <qv/world/EventCollision.h>

#include "kit/Demolition.h"

Opponent::Opponent(TankHandle target, bool reportsEnd) : m_target(std::move(target)), m_reportsEnd(reportsEnd) {}

int Opponent::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        // Sent out in the last steps of a level that has since ended: it has nobody left to fight.
        if (m_target.isGone()) {
            Demolition::remove(this);
            return 1;
        }
        step();
        return 1;
    }
    if (type == qv::collisionEventType) {
        if (!Demolition::isRemoved(*this)) {
            handleCollision(static_cast<const qv::EventCollision&>(event));
        }
        return 1;
    }
    if (type == qv::outEventType) {
        Demolition::retireOnExit(this, m_reportsEnd);
        return 1;
    }
    return 0;
}
