/*
 * Base defaults for input sources: input is live, without pads.
 */
#include <qv/loop/InputSource.h>

namespace qv {

InputSource::~InputSource() = default;

bool InputSource::isLive() const {
    return true;
}

PadStates InputSource::readPads() {
    return PadStates();
}

} // namespace qv
