#pragma once

#include <qv/core/Event.h>

namespace qv {

/// Broadcast once per game-loop iteration, carrying the step count at the step's start.
class EventStep : public Event {
public:
    /// The event of the game loop's step stepCount.
    explicit EventStep(int stepCount = 0);

    /// The game manager's step count as the step began (GameManager::getStepCount).
    int getStepCount() const { return m_stepCount; }

private:
    int m_stepCount;
};

} // namespace qv
