#pragma once

#include <string>
#include <vector>

#include <SFML/Window/Keyboard.hpp>

#include <qv/world/EventKeyboard.h>

namespace qv {

class InputSource;

/// What the player can do with a key. The game's actions reach the world as the key the game
/// listens for (drive up as W, fire the cannon as Space...), whichever keys are bound to them, so
/// that the world (and whatever records what it hears) sees the same input on any keyboard; the
/// comforts are the engine's own (Shortcuts).
enum class PlayerAction : int {
    driveUp = 0, ///< heard as W; moves menu cursors up
    driveLeft,   ///< heard as A
    driveDown,   ///< heard as S; moves menu cursors down
    driveRight,  ///< heard as D
    fireCannon,  ///< heard as Space
    giveUp,      ///< heard as Q
    choose,      ///< heard as Enter
    pause,       ///< pauses and resumes (Shortcuts)
    mute,        ///< mutes and unmutes (Shortcuts)
    volumeDown,  ///< one step quieter (Shortcuts)
    volumeUp,    ///< one step louder (Shortcuts)
    fullscreen,  ///< fullscreen and back (Shortcuts)
    palette,     ///< the next palette (Shortcuts)
    count,       ///< the number of actions, no action
};

/// Which keys do what: one set of bindings is in force (current()); every action has one or more
/// keys and a key does at most one thing. Keys are the window library's codes, which name the
/// key's symbol under the keyboard layout, not its place: players of other layouts rebind in the
/// game's keys file.
class KeyBindings {
public:
    /// How many actions there are.
    static constexpr int actionCount = static_cast<int>(PlayerAction::count);

    /// The defaults: W/S/A/D and the arrow keys drive (W and S, Up and Down move menu cursors),
    /// Space fires the cannon, Q gives up, Enter chooses, P/Pause/Escape pause, M mutes, minus and
    /// plus (either keyboard's) set the volume, F11 toggles fullscreen (Alt+Enter does too, always), F9
    /// steps through the palettes.
    KeyBindings();

    /// The bindings the input manager and the shortcuts follow for live input: the player's.
    static KeyBindings& current();
    /// The defaults, as replays keep keys.
    static const KeyBindings& usual();
    /// The bindings the source's input is heard through: current() for live input, usual() for a
    /// recording (InputSource::isLive), so that a replay plays back alike whatever the player's keys.
    static const KeyBindings& of(const InputSource& source);

    /// The keys bound to the action, at least one.
    const std::vector<sf::Keyboard::Key>& keysOf(PlayerAction action) const;
    /// Binds the action to these keys instead of its own, even keys another action holds (see
    /// findClash); false (nothing changed) for no keys or a key code the library does not have.
    bool assign(PlayerAction action, const std::vector<sf::Keyboard::Key>& keys);
    /// The first key bound to two actions, with both (first before second in action order); false
    /// when every key does one thing.
    bool findClash(sf::Keyboard::Key& key, PlayerAction& first, PlayerAction& second) const;
    /// The action the key is bound to; false when it is bound to none.
    bool actionOf(sf::Keyboard::Key key, PlayerAction& action) const;
    /// Whether the key is one of the action's.
    bool isBoundTo(sf::Keyboard::Key key, PlayerAction action) const;

    /// What the world hears for a key: the game's key of the action it is bound to; a key that
    /// would read as one of those keys but is bound to nothing (W once driving is elsewhere) reads
    /// as undefined; any other key as InputManager::mapKey has it.
    Key worldKey(sf::Keyboard::Key key) const;
    /// The key the usual bindings (KeyBindings()) have for what this key does here: the first usual
    /// key of its action; sf::Keyboard::Unknown for a key bound to nothing here that the usual
    /// bindings give an action (W once driving is elsewhere); any other key itself. Replays keep
    /// keys so, and play back alike whatever keys the player had.
    sf::Keyboard::Key usualKey(sf::Keyboard::Key key) const;
    /// The game's key of a game action; undefined for the comforts.
    static Key worldKeyOf(PlayerAction action);

    /// Names as the keys file and the help write them: "drive-up"; "W", "Up", "Space", "Numpad7".
    static const char* nameOf(PlayerAction action);
    /// The action of that name into action; false, action untouched, for none.
    static bool actionNamed(const std::string& name, PlayerAction& action);
    /// The key's name; empty for a code the library does not have.
    static std::string nameOf(sf::Keyboard::Key key);
    /// Case-insensitive; false for a name no key has.
    static bool keyNamed(const std::string& name, sf::Keyboard::Key& key);
    /// Whether two names of keys or controls are one but for case, as the keys file reads them.
    static bool sameName(const std::string& a, const std::string& b);
    /// The keys of an action as the help shows them: "W or Up", "P, Pause or Escape".
    std::string describe(PlayerAction action) const;

private:
    std::vector<sf::Keyboard::Key> m_keys[actionCount];
};

} // namespace qv
