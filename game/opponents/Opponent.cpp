#include "opponents/Opponent.h"

#include "EventCollision.h"
#include "kit/Demolition.h"

Opponent::Opponent(Tank* target, bool reportsEnd) : m_target(target), m_reportsEnd(reportsEnd) {}

int Opponent::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        step();
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    if (type == qv::outEventType) {
        Demolition::retireOnExit(this, m_reportsEnd);
        return 1;
    }
    return 0;
}
