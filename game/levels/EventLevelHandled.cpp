/*
 * Carries a level's outcome and score to whoever handles it.
 */
#include "levels/EventLevelHandled.h"

#include "GameConstants.h"

EventLevelHandled::EventLevelHandled(bool completed, int score) : m_completed(completed), m_score(score) {
    setTypeName(levelHandledEventType);
}
