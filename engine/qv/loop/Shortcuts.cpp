#include <qv/loop/Shortcuts.h>

#include <utility>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/resources/ResourceManager.h>

namespace qv {

namespace {

std::function<void()>& changeListener() {
    static std::function<void()> listener;
    return listener;
}

} // namespace

void Shortcuts::setChangeListener(std::function<void()> listener) {
    changeListener() = std::move(listener);
    // Fullscreen is a change only once the window covers the screen, which may be frames later.
    GraphicsManager::getInstance().setFullscreenListener(changeListener() ? std::function<void()>(reportChange)
                                                                          : std::function<void()>());
}

void Shortcuts::reportChange() {
    if (changeListener()) {
        changeListener()();
    }
}

bool Shortcuts::take(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::KeyPressed:
        return takeKey(event.key);
    case sf::Event::LostFocus:
        // Held keys stop counting once the window has lost focus; a running level would leave the
        // tank standing under fire.
        GameManager::getInstance().setPaused(true);
        return false;
    default:
        return false;
    }
}

bool Shortcuts::takeKey(const sf::Event::KeyEvent& key) {
    switch (key.code) {
    case sf::Keyboard::P:
    case sf::Keyboard::Pause:
    case sf::Keyboard::Escape:
        return togglePause();
    case sf::Keyboard::M:
    case sf::Keyboard::Hyphen:
    case sf::Keyboard::Subtract:
    case sf::Keyboard::Equal:
    case sf::Keyboard::Add:
        changeVolume(key.code);
        return false;
    case sf::Keyboard::F11:
        toggleFullscreen();
        return true;
    case sf::Keyboard::F9:
        nextPalette();
        return true;
    case sf::Keyboard::Enter:
        // Enter alone is the menus' key; with Alt it is only this.
        if (!key.alt) {
            return false;
        }
        toggleFullscreen();
        return true;
    default:
        return false;
    }
}

bool Shortcuts::togglePause() {
    GameManager& game = GameManager::getInstance();
    if (!game.isPausable()) {
        return false;
    }
    game.setPaused(!game.isPaused());
    return true;
}

void Shortcuts::changeVolume(sf::Keyboard::Key key) {
    MasterVolume& volume = ResourceManager::getInstance().getVolume();
    if (key == sf::Keyboard::M) {
        volume.toggleMute();
    } else if (key == sf::Keyboard::Hyphen || key == sf::Keyboard::Subtract) {
        volume.quieter();
    } else {
        volume.louder();
    }
    const std::string note = volume.describe();
    LogManager::getInstance().logMessage("Shortcuts::changeVolume(): %s, listener volume %d.", note.c_str(),
                                         volume.getEffectiveLevel());
    GameManager::getInstance().showNote(note);
    reportChange();
}

void Shortcuts::nextPalette() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setPalette(graphics.getPalette().next());
    const std::string note = "Palette: " + graphics.getPalette().getName();
    LogManager::getInstance().logMessage("Shortcuts::nextPalette(): %s.", note.c_str());
    GameManager::getInstance().showNote(note);
    reportChange();
}

void Shortcuts::toggleFullscreen() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setFullscreen(!graphics.isFullscreenAsked());
    reportChange();
}

} // namespace qv
