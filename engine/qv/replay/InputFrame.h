#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

namespace qv {

/// A window event as a replay keeps it: only the kinds the game's input can hear, the pointer in
/// screen cells rather than window pixels, so that a run plays back alike at any window size.
struct RecordedEvent {
    enum class Kind : std::uint8_t {
        keyPressed = 1,
        keyReleased,
        mouseMoved,
        buttonPressed,
        buttonReleased,
        lostFocus,
        gainedFocus,
    };
    static constexpr int lastKind = static_cast<int>(Kind::gainedFocus);
    /// The modifier bits of a key event.
    static constexpr std::uint8_t alt = 1, control = 2, shift = 4, system = 8;

    Kind kind = Kind::keyPressed;
    /// The SFML key code (-1 for a key SFML does not know) or mouse button.
    int code = 0;
    std::uint8_t modifiers = 0;
    int cellX = 0;
    int cellY = 0;

    bool operator==(const RecordedEvent& other) const {
        return kind == other.kind && code == other.code && modifiers == other.modifiers &&
               cellX == other.cellX && cellY == other.cellY;
    }
};

/// What the input source answered during one step of the game loop: the events it handed over,
/// and the state last read (keys and buttons held, the pointer's cell, focus), plus whether the
/// game stood paused as the step began. State not read during a step carries over from the last.
struct InputFrame {
    /// SFML key codes below this fit a replay; higher ones are never polled.
    static constexpr int keySlots = 128;
    static constexpr int buttonSlots = 8;

    std::vector<RecordedEvent> events;
    std::bitset<keySlots> keys;
    std::uint8_t buttons = 0;
    int cellX = 0;
    int cellY = 0;
    bool focus = true;
    bool paused = false;

    bool sameStateAs(const InputFrame& other) const {
        return keys == other.keys && buttons == other.buttons && cellX == other.cellX &&
               cellY == other.cellY && focus == other.focus && paused == other.paused;
    }
    bool operator==(const InputFrame& other) const { return sameStateAs(other) && events == other.events; }
};

} // namespace qv
