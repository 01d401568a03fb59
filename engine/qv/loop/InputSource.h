#pragma once

#include <array>
#include <bitset>
#include <vector>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace qv {

/// The keys down at one moment, by SFML key code (sf::Keyboard::Key).
using HeldKeys = std::bitset<sf::Keyboard::KeyCount>;

/// The mouse at one moment: the buttons down, by SFML button (sf::Mouse::Button), and the pointer
/// in window pixels.
struct PointerState {
    /// The buttons down.
    std::bitset<sf::Mouse::ButtonCount> buttons;
    /// The pointer, in window pixels.
    sf::Vector2i pixel;
};

/// One gamepad (any joystick the window library sees) at one moment.
struct PadState {
    /// Who made it and which model it is, as the window library reports them (0 when unknown).
    unsigned int vendorId = 0;
    /// See vendorId.
    unsigned int productId = 0;
    /// The buttons down, by the library's button number.
    std::bitset<sf::Joystick::ButtonCount> buttons;
    /// Every axis from -100 to 100, by sf::Joystick::Axis; 0 for an axis the pad does not have.
    std::array<float, sf::Joystick::AxisCount> axes{};
};

/// The pads plugged in at one moment, in the library's order.
using PadStates = std::vector<PadState>;

/// Where the input manager reads raw input from. The default (WindowInputSource) reads the graphics
/// manager's window and the real keyboard and mouse; tests and the headless simulation install
/// their own to feed events without a window.
///
/// The input manager reads the held keys once a step and the pointer once a step, whatever is
/// held: on a display server each read is a round trip, so a source must answer each with one
/// query of the whole device, never one per key.
class InputSource {
public:
    virtual ~InputSource();

    /// Takes the next queued window event; false when the queue is empty.
    virtual bool pollEvent(sf::Event& event) = 0;
    /// Every key down now, from one look at the whole keyboard.
    virtual HeldKeys readHeldKeys() = 0;
    /// The buttons down now and where the pointer is, from one look at the pointer.
    virtual PointerState readPointer() = 0;
    /// Whether the player is working in the game's window: keys and buttons held for another
    /// application are none of the game's business.
    virtual bool hasFocus() = 0;
    /// Whether someone at the machine gives this input now (true unless overridden) or it was
    /// recorded (a replay played back). A recording is heard through the usual keys
    /// (KeyBindings::usual()), as it was kept, and its presses of the comforts (volume, palette,
    /// fullscreen) are not acted on: those belong to whoever watches.
    virtual bool isLive() const;
    /// Every pad plugged in now, from one look at them all; none unless the source has pads
    /// (GamepadInputSource turns them into the keys and pointer the game hears).
    virtual PadStates readPads();
};

} // namespace qv
