#pragma once

#include <string>
#include <vector>

#include <qv/loop/InputSource.h>

namespace qv {

/// What the player can do with a pad. The game hears a pad as it hears the keyboard and mouse
/// (GamepadInputSource): driving, firing the cannon, choosing, pausing and giving up as the first
/// key KeyBindings has for them, the gun as the left mouse button, aiming as the pointer moving.
enum class PadAction : int {
    driveUp = 0, ///< drives up; moves menu cursors up
    driveLeft,   ///< drives left
    driveDown,   ///< drives down; moves menu cursors down
    driveRight,  ///< drives right
    aimUp,       ///< moves the pointer up, the faster the further the control goes
    aimLeft,     ///< moves the pointer left
    aimDown,     ///< moves the pointer down
    aimRight,    ///< moves the pointer right
    fireGun,     ///< holds the left mouse button
    fireCannon,  ///< fires the cannon
    choose,      ///< chooses in menus
    pause,       ///< pauses and resumes
    giveUp,      ///< gives up the level; on no control unless the player puts it on one
    count,       ///< the number of actions, no action
};

/// One button of a pad, or one half of one of its axes.
struct PadControl {
    /// A button, or an axis pushed towards +100 or towards -100.
    enum class Kind : int { button, axisPlus, axisMinus };
    /// What kind of control.
    Kind kind = Kind::button;
    /// The button's number, or the axis (sf::Joystick::Axis).
    int index = 0;

    /// Same kind, same number.
    bool operator==(const PadControl& other) const { return kind == other.kind && index == other.index; }
};

/// Which pad controls do what. Pads are told apart by the vendor and product ids the window
/// library reports: the common ones have a mapping of their own, any other pad the usual one
/// (Xbox-style: left stick and d-pad drive, right stick aims, right trigger or shoulder fires the
/// gun, left ones the cannon, south button chooses, Start pauses). The player's own controls for
/// an action (assign) replace those of every pad.
class PadBindings {
public:
    /// How many actions there are.
    static constexpr int actionCount = static_cast<int>(PadAction::count);
    /// How far an axis may lean before it counts, out of 100: sticks never rest exactly at 0.
    static constexpr float deadZone = 25.0f;

    /// The known mappings, nothing of the player's.
    PadBindings() = default;

    /// The bindings the pads follow.
    static PadBindings& current();

    /// The controls that do the action on the pad of these ids: the player's when assigned,
    /// else the pad's own mapping, else the usual one. May be empty (giving up, by default).
    std::vector<PadControl> controlsOf(PadAction action, unsigned int vendorId, unsigned int productId) const;
    /// The player's controls for the action on every pad; false (nothing changed) for no controls,
    /// a button the library does not count or an axis it does not have.
    bool assign(PadAction action, const std::vector<PadControl>& controls);
    /// The player's controls for the action (assign); empty when it keeps each pad's own.
    const std::vector<PadControl>& assignedOf(PadAction action) const;
    /// The first control that does two actions on some pad (the usual mapping or a known pad's, with
    /// the player's controls in place of theirs), with both actions, first before second in action
    /// order; false when on every pad each control does one thing.
    bool findClash(PadControl& control, PadAction& first, PadAction& second) const;
    /// How far the action is done on the pad, from 0 (not at all) to 1: 1 for a button down; an
    /// axis from 0 at the dead zone to 1 at its end; the most of the action's controls.
    float strengthOf(PadAction action, const PadState& pad) const;

    /// Names as the keys file writes them: "pad-drive-up".
    static const char* nameOf(PadAction action);
    /// The action of that name into action; false, action untouched, for none.
    static bool actionNamed(const std::string& name, PadAction& action);
    /// "Button0" to "Button31"; "X+", "Y-", "PovX+", "Z+"... for halves of axes.
    static std::string nameOf(PadControl control);
    /// Case-insensitive; false for a name no control has.
    static bool controlNamed(const std::string& name, PadControl& control);
    /// The controls as the keys file writes them, "Y- PovY-"; "(none)" for none.
    static std::string describe(const std::vector<PadControl>& controls);

private:
    std::vector<PadControl> m_assigned[actionCount];
};

} // namespace qv
