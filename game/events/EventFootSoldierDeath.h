#pragma once

#include <qv/core/Event.h>

namespace qv {
class Object;
}

// An enemy a boss may have sent out reports its end. The victim is still in the world while the
// event is delivered; receivers only compare it with pointers they hold.
class EventFootSoldierDeath : public qv::Event {
public:
    explicit EventFootSoldierDeath(qv::Object* victim);

    qv::Object* getVictim() const { return m_victim; }

private:
    qv::Object* m_victim;
};
