#pragma once

#include <qv/core/Event.h>

// A finished level tells the game controller how it ended and what it scored.
class EventLevelHandled : public qv::Event {
public:
    // score counts toward the level's best and is 0 for a lost level; reached is what the score
    // display showed at the end, won or lost, for telling the player (defaults to score).
    EventLevelHandled(bool completed, int score);
    EventLevelHandled(bool completed, int score, int reached);

    bool isCompleted() const { return m_completed; }
    int getScore() const { return m_score; }
    int getReachedScore() const { return m_reached; }

private:
    bool m_completed;
    int m_score;
    int m_reached;
};
