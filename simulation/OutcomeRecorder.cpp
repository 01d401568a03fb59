/*
 * Subscribes to the level-handled event and keeps the latest result beside a running count, so a
 * caller can tell a reported loss from no report yet.
 */
#include "OutcomeRecorder.h"

#include "GameConstants.h"
#include "events/EventLevelHandled.h"

namespace {

constexpr const char* outcomeRecorderType = "OutcomeRecorder";

} // namespace

OutcomeRecorder::OutcomeRecorder() {
    setTypeName(outcomeRecorderType);
    setCollisionKind(qv::CollisionKind::intangible);
    subscribe(levelHandledEventType);
}

int OutcomeRecorder::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != levelHandledEventType) {
        return 0;
    }
    // The type name check above is what this unchecked cast relies on.
    const EventLevelHandled& handled = static_cast<const EventLevelHandled&>(event);
    ++m_reportCount;
    m_completed = handled.isCompleted();
    m_score = handled.getScore();
    return 1;
}

void OutcomeRecorder::clear() {
    m_reportCount = 0;
    m_completed = false;
    m_score = 0;
}
