#pragma once

#include <deque>
#include <set>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <qv/loop/InputSource.h>

namespace qvtest {

// Scripted keyboard, mouse and pads for the input manager: a queue of window events taken by the next
// pollInput, and the keys and buttons that count as held down. Install it, script a step, run the
// step. It uninstalls itself when destroyed.
//
//   FakeInputSource input;
//   input.install();
//   input.pressKey(sf::Keyboard::W); // goes down and stays down: pressed + held
//   game.runSteps(3);                // held in every step
//   input.releaseKey(sf::Keyboard::W);
class FakeInputSource : public qv::InputSource {
public:
    FakeInputSource() = default;
    ~FakeInputSource() override;

    FakeInputSource(const FakeInputSource&) = delete;
    FakeInputSource& operator=(const FakeInputSource&) = delete;

    // Makes this the input manager's source; uninstall() restores the real devices.
    void install();
    void uninstall();

    // Keyboard. pressKey: the key goes down (a press event) and stays down until releaseKey.
    void pressKey(sf::Keyboard::Key key);
    void releaseKey(sf::Keyboard::Key key);
    // Pressed and released within one step: two events, never held.
    void tapKey(sf::Keyboard::Key key);
    // Down or up without any event, as for a key that was already down.
    void holdKey(sf::Keyboard::Key key);
    void liftKey(sf::Keyboard::Key key);

    // Mouse, in window pixels. Pointer movement is one event; the pointer stays there.
    void moveMouseToPixel(int x, int y);
    // A button goes down at the pixel (a press event) and stays down until releaseButton.
    void pressButtonAtPixel(int x, int y, sf::Mouse::Button button = sf::Mouse::Left);
    void releaseButton(sf::Mouse::Button button = sf::Mouse::Left);
    // Pressed and released at the pixel within one step: never held.
    void clickPixel(int x, int y, sf::Mouse::Button button = sf::Mouse::Left);
    void holdButton(sf::Mouse::Button button = sf::Mouse::Left);

    // The window loses or regains focus: one focus event, and held input counts only with focus.
    void loseFocus();
    void gainFocus();

    // The pads plugged in from now on, as they stand (none unplugs every pad).
    void setPads(const qv::PadStates& pads) { m_pads = pads; }

    // Any other window event (focus, close request, text, wheel, ...).
    void queueEvent(const sf::Event& event) { m_events.push_back(event); }
    // Forgets queued events, lets every key and button up, unplugs the pads and gives the window
    // focus again.
    void reset();

    int getQueuedEventCount() const { return static_cast<int>(m_events.size()); }
    bool isHeld(sf::Keyboard::Key key) const { return m_keys.count(key) != 0; }

    // How often the input manager has read the whole keyboard and the pointer.
    int getKeyboardReads() const { return m_keyboardReads; }
    int getPointerReads() const { return m_pointerReads; }
    int getPadReads() const { return m_padReads; }

    bool pollEvent(sf::Event& event) override;
    qv::HeldKeys readHeldKeys() override;
    qv::PointerState readPointer() override;
    bool hasFocus() override { return m_focused; }
    qv::PadStates readPads() override;

private:
    void queueKey(sf::Event::EventType type, sf::Keyboard::Key key);
    void queueButton(sf::Event::EventType type, int x, int y, sf::Mouse::Button button);
    void setFocus(bool focused);

    std::deque<sf::Event> m_events;
    std::set<int> m_keys;
    std::set<int> m_buttons;
    sf::Vector2i m_mouse;
    bool m_focused = true;
    int m_keyboardReads = 0;
    int m_pointerReads = 0;
    qv::PadStates m_pads;
    int m_padReads = 0;
};

} // namespace qvtest
