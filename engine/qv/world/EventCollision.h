#pragma once

#include <qv/core/Event.h>
#include <qv/world/Position.h>

namespace qv {

class Object;

/// Handed to both objects of a collision, mover first. The position is the cell the mover was
/// moving to.
class EventCollision : public Event {
public:
    /// The event of mover running into other at position; neither object is owned by the event.
    EventCollision(Object* mover, Object* other, Position position);

    /// The object that moved, still in the world while the event is delivered.
    Object* getMover() const { return m_mover; }
    /// The object it ran into.
    Object* getOther() const { return m_other; }
    /// Where the mover tried to go.
    Position getPosition() const { return m_position; }

private:
    Position m_position;
    Object* m_mover;
    Object* m_other;
};

} // namespace qv
