/*
 * Stores the step count and tags the event stepEventType.
 */
#include <qv/world/EventStep.h>

namespace qv {

EventStep::EventStep(int stepCount) : m_stepCount(stepCount) {
    setTypeName(stepEventType);
}

} // namespace qv
