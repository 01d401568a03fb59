/*
 * Keeps a list of keys for each player action and answers lookups both ways, from key to action
 * and from action to keys. A fixed table gives each action its name, its default keys and the key
 * the world hears, and a new set of bindings starts as a copy of those defaults. Two shared sets
 * exist, a changeable one for live input and a constant one for recordings. Translation for the
 * world or for replays goes from the pressed key through its action to the table.
 */
#include <qv/loop/KeyBindings.h>

#include <algorithm>
#include <cctype>

#include <qv/loop/InputManager.h>
#include <qv/loop/InputSource.h>

namespace qv {

namespace {

using K = sf::Keyboard;

// One row of the action table. A worldKey of undefined marks an action without a world key of its
// own, for which worldKey() goes on to the pressed key's plain reading.
struct ActionInfo {
    const char* name;
    Key worldKey;
    std::vector<sf::Keyboard::Key> defaults;
};

// Rows are found by position, so they must stand in PlayerAction order. The index is not checked
// here: callers must rule out count and anything beyond it.
const ActionInfo& infoOf(PlayerAction action) {
    static const ActionInfo actions[KeyBindings::actionCount] = {
        {"drive-up", Key::w, {K::W, K::Up}},
        {"drive-left", Key::a, {K::A, K::Left}},
        {"drive-down", Key::s, {K::S, K::Down}},
        {"drive-right", Key::d, {K::D, K::Right}},
        {"fire-cannon", Key::space, {K::Space}},
        {"give-up", Key::q, {K::Q}},
        {"choose", Key::enter, {K::Enter}},
        {"pause", Key::undefined, {K::P, K::Pause, K::Escape}},
        {"mute", Key::undefined, {K::M}},
        {"volume-down", Key::undefined, {K::Hyphen, K::Subtract}},
        {"volume-up", Key::undefined, {K::Equal, K::Add}},
        {"fullscreen", Key::undefined, {K::F11}},
        {"palette", Key::undefined, {K::F9}},
    };
    return actions[static_cast<int>(action)];
}

struct KeyName {
    sf::Keyboard::Key key;
    const char* name;
};

// The keys without a letter, digit or function number of their own.
const KeyName namedKeys[] = {
    {K::Escape, "Escape"},
    {K::LControl, "LControl"},
    {K::LShift, "LShift"},
    {K::LAlt, "LAlt"},
    {K::LSystem, "LSystem"},
    {K::RControl, "RControl"},
    {K::RShift, "RShift"},
    {K::RAlt, "RAlt"},
    {K::RSystem, "RSystem"},
    {K::Menu, "Menu"},
    {K::LBracket, "LBracket"},
    {K::RBracket, "RBracket"},
    {K::Semicolon, "Semicolon"},
    {K::Comma, "Comma"},
    {K::Period, "Period"},
    {K::Quote, "Quote"},
    {K::Slash, "Slash"},
    {K::Backslash, "Backslash"},
    {K::Tilde, "Tilde"},
    {K::Equal, "Equal"},
    {K::Hyphen, "Minus"},
    {K::Space, "Space"},
    {K::Enter, "Enter"},
    {K::Backspace, "Backspace"},
    {K::Tab, "Tab"},
    {K::PageUp, "PageUp"},
    {K::PageDown, "PageDown"},
    {K::End, "End"},
    {K::Home, "Home"},
    {K::Insert, "Insert"},
    {K::Delete, "Delete"},
    {K::Add, "Add"},
    {K::Subtract, "Subtract"},
    {K::Multiply, "Multiply"},
    {K::Divide, "Divide"},
    {K::Left, "Left"},
    {K::Right, "Right"},
    {K::Up, "Up"},
    {K::Down, "Down"},
    {K::Pause, "Pause"},
};

// Turns down sf::Keyboard::Unknown, which is -1, as well as codes past the library's last key.
bool isKnownKey(sf::Keyboard::Key key) {
    return key >= 0 && key < sf::Keyboard::KeyCount;
}

} // namespace

bool KeyBindings::sameName(const std::string& a, const std::string& b) {
    // The sizes are compared first so that std::equal cannot run past the end of b; the casts are
    // there because tolower is undefined for most negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

KeyBindings::KeyBindings() {
    for (int action = 0; action < actionCount; ++action) {
        m_keys[action] = infoOf(static_cast<PlayerAction>(action)).defaults;
    }
}

KeyBindings& KeyBindings::current() {
    static KeyBindings bindings;
    return bindings;
}

const KeyBindings& KeyBindings::usual() {
    static const KeyBindings bindings;
    return bindings;
}

const KeyBindings& KeyBindings::of(const InputSource& source) {
    return source.isLive() ? current() : usual();
}

// The index is not checked, so count must not be passed. The reference shows later assignments to
// the same action.
const std::vector<sf::Keyboard::Key>& KeyBindings::keysOf(PlayerAction action) const {
    return m_keys[static_cast<int>(action)];
}

bool KeyBindings::assign(PlayerAction action, const std::vector<sf::Keyboard::Key>& keys) {
    // Everything is checked before the write, so a refused list leaves the old keys in place, and
    // no action can end up without a key.
    if (keys.empty() || action < PlayerAction::driveUp || action >= PlayerAction::count ||
        !std::all_of(keys.begin(), keys.end(), isKnownKey)) {
        return false;
    }
    m_keys[static_cast<int>(action)] = keys;
    return true;
}

bool KeyBindings::findClash(sf::Keyboard::Key& key, PlayerAction& first, PlayerAction& second) const {
    for (int a = 0; a < actionCount; ++a) {
        // Starting b after a looks at each pair of actions once and keeps first below second; a
        // key listed twice for one action is no clash.
        for (int b = a + 1; b < actionCount; ++b) {
            for (sf::Keyboard::Key candidate : m_keys[a]) {
                if (std::find(m_keys[b].begin(), m_keys[b].end(), candidate) != m_keys[b].end()) {
                    key = candidate;
                    first = static_cast<PlayerAction>(a);
                    second = static_cast<PlayerAction>(b);
                    return true;
                }
            }
        }
    }
    return false;
}

// Where a key is bound to two actions, the earlier one in PlayerAction order wins. On false,
// action keeps the value it came with.
bool KeyBindings::actionOf(sf::Keyboard::Key key, PlayerAction& action) const {
    for (int candidate = 0; candidate < actionCount; ++candidate) {
        const std::vector<sf::Keyboard::Key>& keys = m_keys[candidate];
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            action = static_cast<PlayerAction>(candidate);
            return true;
        }
    }
    return false;
}

bool KeyBindings::isBoundTo(sf::Keyboard::Key key, PlayerAction action) const {
    const std::vector<sf::Keyboard::Key>& keys = keysOf(action);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

Key KeyBindings::worldKeyOf(PlayerAction action) {
    return action >= PlayerAction::driveUp && action < PlayerAction::count ? infoOf(action).worldKey
                                                                           : Key::undefined;
}

Key KeyBindings::worldKey(sf::Keyboard::Key key) const {
    PlayerAction action = PlayerAction::count;
    if (actionOf(key, action)) {
        const Key bound = worldKeyOf(action);
        if (bound != Key::undefined) {
            return bound;
        }
    }
    // Reached by unbound keys and by keys of actions without a world key. The loop compares with
    // the table's world keys, not the current bindings, so a game key is heard only through its
    // action.
    const Key plain = InputManager::mapKey(key);
    for (int candidate = 0; candidate < actionCount; ++candidate) {
        if (plain != Key::undefined && infoOf(static_cast<PlayerAction>(candidate)).worldKey == plain) {
            return Key::undefined;
        }
    }
    return plain;
}

sf::Keyboard::Key KeyBindings::usualKey(sf::Keyboard::Key key) const {
    PlayerAction action = PlayerAction::count;
    if (actionOf(key, action)) {
        // Keys of one action fold into its first default: Up, bound to drive-up, is kept as W.
        return infoOf(action).defaults.front();
    }
    // An unbound key that means something in the usual bindings must not be kept as itself, or a
    // replay would act on it.
    return usual().actionOf(key, action) ? sf::Keyboard::Unknown : key;
}

const char* KeyBindings::nameOf(PlayerAction action) {
    return action >= PlayerAction::driveUp && action < PlayerAction::count ? infoOf(action).name : "";
}

bool KeyBindings::actionNamed(const std::string& name, PlayerAction& action) {
    for (int candidate = 0; candidate < actionCount; ++candidate) {
        if (name == infoOf(static_cast<PlayerAction>(candidate)).name) {
            action = static_cast<PlayerAction>(candidate);
            return true;
        }
    }
    return false;
}

// The ranges rely on the library numbering letters, digits, numpad digits and function keys
// consecutively. Function keys count from one, hence the + 1: F11 is ten past F1 and gives "F11".
std::string KeyBindings::nameOf(sf::Keyboard::Key key) {
    if (key >= K::A && key <= K::Z) {
        return std::string(1, static_cast<char>('A' + (key - K::A)));
    }
    if (key >= K::Num0 && key <= K::Num9) {
        return std::string(1, static_cast<char>('0' + (key - K::Num0)));
    }
    if (key >= K::Numpad0 && key <= K::Numpad9) {
        return "Numpad" + std::to_string(key - K::Numpad0);
    }
    if (key >= K::F1 && key <= K::F15) {
        return "F" + std::to_string(key - K::F1 + 1);
    }
    for (const KeyName& named : namedKeys) {
        if (named.key == key) {
            return named.name;
        }
    }
    return "";
}

// Tries the name of each key code in turn, so it accepts just what nameOf() writes, in any case.
// Codes without a name are skipped, which keeps an empty name from matching one of them.
bool KeyBindings::keyNamed(const std::string& name, sf::Keyboard::Key& key) {
    for (int candidate = 0; candidate < sf::Keyboard::KeyCount; ++candidate) {
        const std::string known = nameOf(static_cast<sf::Keyboard::Key>(candidate));
        if (!known.empty() && sameName(known, name)) {
            key = static_cast<sf::Keyboard::Key>(candidate);
            return true;
        }
    }
    return false;
}

std::string KeyBindings::describe(PlayerAction action) const {
    const std::vector<sf::Keyboard::Key>& keys = keysOf(action);
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The first key is tested before the last, so a single key gets no separator; with three,
        // the second gets a comma and the third " or ".
        text += (i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ") + nameOf(keys[i]);
    }
    return text;
}

} // namespace qv
