/*
 * Answers key presses for pause, volume, palette and fullscreen ahead of the game. The three entry
 * points for events hand takeKey a set of bindings and a scope; takeKey looks the key up, acts as
 * far as the scope allows and returns whether the game must be kept from hearing it. Changes to a
 * setting end in reportChange, which calls the one listener shared by the whole program, while
 * pausing reports nothing.
 */
#include <qv/loop/Shortcuts.h>

#include <utility>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/resources/ResourceManager.h>

namespace qv {

namespace {

// The static is built at the first call, so the listener is there whatever the order in which
// other files' statics are set up.
std::function<void()>& changeListener() {
    static std::function<void()> listener;
    return listener;
}

} // namespace

void Shortcuts::setChangeListener(std::function<void()> listener) {
    // Stored before the next statement tests it: listener has been moved from and no longer tells
    // whether there is one.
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
        return takeKey(event.key, KeyBindings::current(), Scope::everything);
    case sf::Event::LostFocus:
        // Held keys stop counting once the window has lost focus; a running level would leave the
        // tank standing under fire.
        GameManager::getInstance().setPaused(true);
        // False although the loop is now paused, so the game hears the loss of focus too.
        return false;
    default:
        return false;
    }
}

bool Shortcuts::takeRecorded(const sf::Event& event) {
    if (event.type == sf::Event::KeyPressed) {
        return takeKey(event.key, KeyBindings::usual(), Scope::runOnly);
    }
    // No key press gets this far, so take adds only the pause on lost focus, which no scope
    // governs.
    return take(event);
}

bool Shortcuts::takeComfort(const sf::Event& event) {
    return event.type == sf::Event::KeyPressed && takeKey(event.key, KeyBindings::current(), Scope::comfortsOnly);
}

bool Shortcuts::takeKey(const sf::Event::KeyEvent& key, const KeyBindings& bindings, Scope scope) {
    const bool comforts = scope != Scope::runOnly;
    // Enter alone is the menus' key; with Alt it is only this, whatever the bindings.
    if (key.code == sf::Keyboard::Enter && key.alt) {
        if (comforts) {
            toggleFullscreen();
        }
        // Taken even when the scope forbids the toggle: otherwise a replayed Alt+Enter would reach
        // the menus as Enter.
        return true;
    }
    PlayerAction action = PlayerAction::count;
    if (!bindings.actionOf(key.code, action)) {
        return false;
    }
    switch (action) {
    case PlayerAction::pause:
        // The scope must be tested first, as togglePause changes the game and && skips it for
        // comfortsOnly. A game that cannot be paused gives false, so the key goes on to the game.
        return scope != Scope::comfortsOnly && togglePause();
    case PlayerAction::mute:
    case PlayerAction::volumeDown:
    case PlayerAction::volumeUp:
        if (comforts) {
            changeVolume(action);
        }
        // The game hears these keys as well; beside a replay they were the watcher's only.
        return scope == Scope::comfortsOnly;
    case PlayerAction::palette:
        if (comforts) {
            nextPalette();
        }
        return true;
    case PlayerAction::fullscreen:
        if (comforts) {
            toggleFullscreen();
        }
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

void Shortcuts::changeVolume(PlayerAction action) {
    MasterVolume& volume = ResourceManager::getInstance().getVolume();
    if (action == PlayerAction::mute) {
        volume.toggleMute();
    } else if (action == PlayerAction::volumeDown) {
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
    // Goes by what was asked for, since the window may follow frames later: a second press in
    // between takes the request back instead of repeating it.
    graphics.setFullscreen(!graphics.isFullscreenAsked());
    reportChange();
}

} // namespace qv
