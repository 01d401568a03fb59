/*
 * Stores both objects and the position, and tags the event collisionEventType.
 */
#include <qv/world/EventCollision.h>

namespace qv {

EventCollision::EventCollision(Object* mover, Object* other, Position position)
    : m_position(position), m_mover(mover), m_other(other) {
    setTypeName(collisionEventType);
}

} // namespace qv
