#pragma once

#include <functional>

#include <SFML/Window/Event.hpp>

#include <qv/loop/KeyBindings.h>

namespace qv {

/// The desktop comforts the engine answers itself, before the game hears any input, on the keys
/// KeyBindings has for them (by default P, Pause and Escape pause and resume a pausable game; M
/// mutes, minus and plus of either keyboard change the volume in steps and F9 steps through the
/// palettes (Palette), each saying so on the picture; F11 toggles fullscreen); Alt+Enter always
/// toggles fullscreen, and leaving the window pauses.
class Shortcuts {
public:
    /// Acts on the player's window event when it is a shortcut; true when the game must not hear it
    /// as well (a pause key that paused or resumed, a fullscreen key, the palette key).
    static bool take(const sf::Event& event);
    /// A recorded event (a replay played back), on the usual keys: a pause key and leaving the
    /// window pause as they did when it was recorded, for they are part of the run; the comforts
    /// (mute, volume, palette, fullscreen) are the watching player's and change nothing. True for
    /// the same events as take, so the world hears what it heard then.
    static bool takeRecorded(const sf::Event& event);
    /// The watching player's own window event beside a replay: only the comforts, on the keys in
    /// force (KeyBindings::current()); true when it was one of them. Pausing the loop or leaving the
    /// window would put the replay out of step with its run, so neither pauses here.
    static bool takeComfort(const sf::Event& event);
    /// Called after each change the player made to a setting worth keeping (volume, mute, palette,
    /// fullscreen: once the window covers the screen or the request was refused), on the game's
    /// thread; an empty function for none.
    static void setChangeListener(std::function<void()> listener);

private:
    /// Which shortcuts an event may set off.
    enum class Scope { everything, runOnly, comfortsOnly };

    static bool takeKey(const sf::Event::KeyEvent& key, const KeyBindings& bindings, Scope scope);
    static bool togglePause();
    static void changeVolume(PlayerAction action);
    static void nextPalette();
    static void toggleFullscreen();
    static void reportChange();
};

} // namespace qv
