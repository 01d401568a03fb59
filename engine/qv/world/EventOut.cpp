/*
 * Tags the event outEventType, all it adds to a plain Event.
 */
#include <qv/world/EventOut.h>

namespace qv {

EventOut::EventOut() {
    setTypeName(outEventType);
}

} // namespace qv
