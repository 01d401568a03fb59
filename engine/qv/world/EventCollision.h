#pragma once

#include <qv/core/Event.h>
#include <qv/world/Position.h>

namespace qv {

class Object;

// Handed to both objects of a collision, mover first. The position is the cell the mover was
// moving to.
class EventCollision : public Event {
public:
    EventCollision(Object* mover, Object* other, Position position);

    Object* getMover() const { return m_mover; }
    Object* getOther() const { return m_other; }
    Position getPosition() const { return m_position; }

private:
    Position m_position;
    Object* m_mover;
    Object* m_other;
};

} // namespace qv
