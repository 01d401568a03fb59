/*
 * Answers which keys and mouse buttons are down by asking the X server over a connection of its
 * own. The first read that needs the display opens it through connect(), which also fills the
 * table from SFML key to keycode; later reads reuse both. A failed open is remembered, so reads
 * come back at once with nothing held until close() clears the mark. After close() the next read
 * opens the display again and rebuilds the table.
 */
#include <qv/loop/DeviceQuery.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <qv/core/LogManager.h>

namespace qv {

namespace {

// The X key symbol of every SFML key that has one, as SFML's own per-key query reads it.
struct KeySymbol {
    sf::Keyboard::Key key;
    KeySym symbol;
};

// Searched from the front by keySymbolOf, so the first entry for a key wins. Letters, digits and
// function keys are absent because keySymbolOf computes theirs.
constexpr KeySymbol namedKeySymbols[] = {
    {sf::Keyboard::Escape, XK_Escape},
    {sf::Keyboard::LControl, XK_Control_L},
    {sf::Keyboard::LShift, XK_Shift_L},
    {sf::Keyboard::LAlt, XK_Alt_L},
    {sf::Keyboard::LSystem, XK_Super_L},
    {sf::Keyboard::RControl, XK_Control_R},
    {sf::Keyboard::RShift, XK_Shift_R},
    {sf::Keyboard::RAlt, XK_Alt_R},
    {sf::Keyboard::RSystem, XK_Super_R},
    {sf::Keyboard::Menu, XK_Menu},
    {sf::Keyboard::LBracket, XK_bracketleft},
    {sf::Keyboard::RBracket, XK_bracketright},
    {sf::Keyboard::Semicolon, XK_semicolon},
    {sf::Keyboard::Comma, XK_comma},
    {sf::Keyboard::Period, XK_period},
    {sf::Keyboard::Quote, XK_apostrophe},
    {sf::Keyboard::Slash, XK_slash},
    {sf::Keyboard::Backslash, XK_backslash},
    {sf::Keyboard::Tilde, XK_grave},
    {sf::Keyboard::Equal, XK_equal},
    {sf::Keyboard::Hyphen, XK_minus},
    {sf::Keyboard::Space, XK_space},
    {sf::Keyboard::Enter, XK_Return},
    {sf::Keyboard::Backspace, XK_BackSpace},
    {sf::Keyboard::Tab, XK_Tab},
    {sf::Keyboard::PageUp, XK_Prior},
    {sf::Keyboard::PageDown, XK_Next},
    {sf::Keyboard::End, XK_End},
    {sf::Keyboard::Home, XK_Home},
    {sf::Keyboard::Insert, XK_Insert},
    {sf::Keyboard::Delete, XK_Delete},
    {sf::Keyboard::Add, XK_KP_Add},
    {sf::Keyboard::Subtract, XK_KP_Subtract},
    {sf::Keyboard::Multiply, XK_KP_Multiply},
    {sf::Keyboard::Divide, XK_KP_Divide},
    {sf::Keyboard::Left, XK_Left},
    {sf::Keyboard::Right, XK_Right},
    {sf::Keyboard::Up, XK_Up},
    {sf::Keyboard::Down, XK_Down},
    // The keypad's digits are read as its navigation keys, the symbols they give without Num Lock.
    {sf::Keyboard::Numpad0, XK_KP_Insert},
    {sf::Keyboard::Numpad1, XK_KP_End},
    {sf::Keyboard::Numpad2, XK_KP_Down},
    {sf::Keyboard::Numpad3, XK_KP_Page_Down},
    {sf::Keyboard::Numpad4, XK_KP_Left},
    {sf::Keyboard::Numpad5, XK_KP_Begin},
    {sf::Keyboard::Numpad6, XK_KP_Right},
    {sf::Keyboard::Numpad7, XK_KP_Home},
    {sf::Keyboard::Numpad8, XK_KP_Up},
    {sf::Keyboard::Numpad9, XK_KP_Page_Up},
    {sf::Keyboard::Pause, XK_Pause},
};

// The bits lie lowest first within each byte: index 38 is bit 6 of byte 4, since 38 / 8 = 4 and 38
// % 8 = 6. An 8-bit keycode reaches at most byte 31, the last one of the keymap.
bool isBitSet(const char* bits, unsigned int index) {
    return (static_cast<unsigned char>(bits[index / 8]) & (1u << (index % 8))) != 0;
}

} // namespace

DeviceQuery::~DeviceQuery() {
    close();
}

unsigned long DeviceQuery::keySymbolOf(int sfmlKey) {
    // Letters, digits and function keys run in the same order in both tables.
    if (sfmlKey >= sf::Keyboard::A && sfmlKey <= sf::Keyboard::Z) {
        // The unshifted, lower-case symbol: D is three after A and gives XK_a + 3, which is XK_d.
        return XK_a + static_cast<KeySym>(sfmlKey - sf::Keyboard::A);
    }
    if (sfmlKey >= sf::Keyboard::Num0 && sfmlKey <= sf::Keyboard::Num9) {
        return XK_0 + static_cast<KeySym>(sfmlKey - sf::Keyboard::Num0);
    }
    if (sfmlKey >= sf::Keyboard::F1 && sfmlKey <= sf::Keyboard::F15) {
        return XK_F1 + static_cast<KeySym>(sfmlKey - sf::Keyboard::F1);
    }
    for (const KeySymbol& named : namedKeySymbols) {
        if (named.key == sfmlKey) {
            return named.symbol;
        }
    }
    // Zero is X's NoSymbol; connect() turns it into keycode 0 without asking the display.
    return 0;
}

bool DeviceQuery::connect() {
    if (m_display != nullptr) {
        return true;
    }
    if (m_unreachable) {
        return false;
    }
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        m_unreachable = true;
        LogManager::getInstance().logMessage("DeviceQuery: cannot open the display to read the keyboard and "
                                             "the mouse; no key or button counts "
                                             "as held.");
        return false;
    }
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
        const KeySym symbol = keySymbolOf(key);
        // XKeysymToKeycode also answers 0 when no key carries the symbol, so both cases end as "no
        // such key". Real X keycodes start at 8 and cannot be mistaken for it.
        m_keycodes[key] = symbol != 0 ? XKeysymToKeycode(m_display, symbol) : 0;
    }
    return true;
}

void DeviceQuery::close() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    // Cleared even when no connection was open, so that after a failed open close() lets the next
    // read try again.
    m_unreachable = false;
}

HeldKeys DeviceQuery::readKeys() {
    HeldKeys held;
    if (!connect()) {
        return held;
    }
    // 32 bytes are 256 bits, one for each possible keycode, and exactly what XQueryKeymap fills
    // in.
    char keymap[32] = {};
    XQueryKeymap(m_display, keymap);
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
        // The test against 0 comes first: without it, a key this keyboard lacks would be answered
        // from bit 0 of the keymap.
        held[static_cast<std::size_t>(key)] = m_keycodes[key] != 0 && isBitSet(keymap, m_keycodes[key]);
    }
    return held;
}

PointerState DeviceQuery::readPointer(unsigned long window) {
    PointerState pointer;
    // Window 0 is turned away before connect(), so asking without a window opens no connection.
    if (window == 0 || !connect()) {
        return pointer;
    }
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // On another screen the position reads (0, 0); the buttons are true wherever the pointer is.
    XQueryPointer(m_display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    // Relative to the window's upper left corner, so it can be negative or past the window's size
    // while the pointer is outside it.
    pointer.pixel = sf::Vector2i(windowX, windowY);
    // X numbers the middle button 2 and the right one 3; it has no masks for the extra buttons.
    pointer.buttons[sf::Mouse::Left] = (mask & Button1Mask) != 0;
    pointer.buttons[sf::Mouse::Middle] = (mask & Button2Mask) != 0;
    pointer.buttons[sf::Mouse::Right] = (mask & Button3Mask) != 0;
    return pointer;
}

} // namespace qv
