#include "RandomPilot.h"

#include <SFML/Window/Keyboard.hpp>

#include <qv/graphics/GraphicsManager.h>

#include "PilotInput.h"

namespace {

// The keys a level listens to, and a few it does not. Not the pause keys: a pilot that paused
// would spend its steps looking at a still picture.
constexpr sf::Keyboard::Key mashedKeys[] = {sf::Keyboard::A,    sf::Keyboard::D,     sf::Keyboard::W,
                                            sf::Keyboard::S,    sf::Keyboard::Space, sf::Keyboard::Enter,
                                            sf::Keyboard::LAlt, sf::Keyboard::Tab,   sf::Keyboard::F5};

} // namespace

RandomPilot::RandomPilot(unsigned seed) : m_random(seed == 0 ? 1 : seed) {}

bool RandomPilot::chance(int oneIn) {
    return oneIn > 0 && std::uniform_int_distribution<int>(1, oneIn)(m_random) == 1;
}

int RandomPilot::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

void RandomPilot::control(PilotInput& input) {
    for (const sf::Keyboard::Key key : mashedKeys) {
        if (chance(8)) {
            input.setKeyDown(key, !input.isDown(key));
        }
    }
    if (chance(10)) {
        input.setButtonDown(!input.isButtonHeld());
    }
    if (chance(3)) {
        const qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        input.pointAt(
            qv::Position(between(-3, graphics.getColumns() + 3), between(-3, graphics.getRows() + 3)));
    }
    if (chance(50)) {
        input.tapKey(sf::Keyboard::T);
    }
    if (chance(m_giveUpOneIn)) {
        input.tapKey(sf::Keyboard::Q);
    }
}
