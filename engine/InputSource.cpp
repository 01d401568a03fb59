// Placeholder until input lands.
#include "InputSource.h"

namespace qv {
InputSource::~InputSource() = default;
bool InputSource::pollEvent(sf::Event&) {
    return false;
}
bool InputSource::isKeyDown(int) {
    return false;
}
bool InputSource::isButtonDown(int) {
    return false;
}
} // namespace qv
