#pragma once

#include <qv/core/Event.h>

// A finished level tells the game controller how it ended and what it scored.
class EventLevelHandled : public qv::Event {
public:
    EventLevelHandled(bool completed, int score);

    bool isCompleted() const { return m_completed; }
    int getScore() const { return m_score; }

private:
    bool m_completed;
    int m_score;
};
