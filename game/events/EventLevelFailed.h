#pragma once

#include <qv/core/Event.h>

// The tank tells its level that the player lost the last life or gave up.
class EventLevelFailed : public qv::Event {
public:
    // givenUp: the player gave the level up rather than losing the last life.
    explicit EventLevelFailed(bool givenUp = false);
    bool isGivenUp() const { return m_givenUp; }

private:
    bool m_givenUp;
};
