/*
 * Defines the event base's constructor and virtual destructor out of line.
 */
#include <qv/core/Event.h>

namespace qv {

Event::Event() = default;
Event::~Event() = default;

} // namespace qv
