/*
 * Builds the end-of-level event; the shorter constructor delegates, so a score of 40 is also
 * stored as the reached score.
 */
#include "events/EventLevelHandled.h"

#include "GameConstants.h"

EventLevelHandled::EventLevelHandled(bool completed, int score)
    : EventLevelHandled(completed, score, score) {}

EventLevelHandled::EventLevelHandled(bool completed, int score, int reached)
    : m_completed(completed), m_score(score), m_reached(reached) {
    setTypeName(levelHandledEventType);
}
