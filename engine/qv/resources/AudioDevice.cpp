#include <qv/resources/AudioDevice.h>

#include <ostream>
#include <sstream>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

namespace qv {

namespace {

// Creating any audio resource opens SFML's device; SFML reports a failure only through its error
// stream, so that stream is captured for the attempt.
bool probeDevice() {
    std::ostringstream messages;
    std::streambuf* const previous = sf::err().rdbuf(messages.rdbuf());
    { const sf::SoundBuffer probe; }
    sf::err().rdbuf(previous);
    // Still worth a look in the log, where the error stream leads.
    sf::err() << messages.str() << std::flush;
    return messages.str().empty();
}

} // namespace

bool AudioDevice::isAvailable() {
    static const bool available = probeDevice();
    return available;
}

} // namespace qv
