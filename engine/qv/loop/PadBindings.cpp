/*
 * Decides how strongly a gamepad's buttons and axes ask for each pad action. Built-in mappings are
 * chosen by the pad's vendor and product ids, with a usual mapping for pads not listed, and
 * controls assigned to an action replace the built-in ones on every pad. Strength, clash checks
 * and lookups for a pad all go through controlsOf(), so they agree on which controls count. Names
 * are made from a control and read back by comparing with those same names.
 */
#include <qv/loop/PadBindings.h>

#include <algorithm>
#include <utility>

#include <qv/loop/KeyBindings.h>

namespace qv {

namespace {

using J = sf::Joystick;
using Controls = std::vector<PadControl>;

PadControl button(int number) {
    return PadControl{PadControl::Kind::button, number};
}
PadControl plus(J::Axis axis) {
    return PadControl{PadControl::Kind::axisPlus, axis};
}
PadControl minus(J::Axis axis) {
    return PadControl{PadControl::Kind::axisMinus, axis};
}

// A pad's controls, by action. The axes are as the window library names them on Linux: the left
// stick X and Y, the right stick U and V, the analogue triggers Z (left) and R (right), at -100 at
// rest; the d-pad PovX and PovY, negative up and left, as the kernel reports them.
using Mapping = std::vector<Controls>;

// Builds a mapping from the button numbers that differ between pads. -1 means the triggers have no
// buttons; only rightTrigger is tested, so both must be given or both left out. No controls are
// set for pad-give-up, which stays empty until some are assigned.
Mapping withButtons(int leftTrigger, int rightTrigger, int start) {
    Mapping mapping(PadBindings::actionCount);
    const auto set = [&mapping](PadAction action, Controls controls) {
        mapping[static_cast<int>(action)] = std::move(controls);
    };
    set(PadAction::driveUp, {minus(J::Y), minus(J::PovY)});
    set(PadAction::driveLeft, {minus(J::X), minus(J::PovX)});
    set(PadAction::driveDown, {plus(J::Y), plus(J::PovY)});
    set(PadAction::driveRight, {plus(J::X), plus(J::PovX)});
    set(PadAction::aimUp, {minus(J::V)});
    set(PadAction::aimLeft, {minus(J::U)});
    set(PadAction::aimDown, {plus(J::V)});
    set(PadAction::aimRight, {plus(J::U)});
    // The plus half of a trigger's axis is used because it rests at -100: the minus half would
    // read as fully pressed with nobody touching it.
    Controls gun = {plus(J::R), button(5)};
    Controls cannon = {plus(J::Z), button(4)};
    if (rightTrigger >= 0) {
        gun.push_back(button(rightTrigger));
        cannon.push_back(button(leftTrigger));
    }
    set(PadAction::fireGun, gun);
    set(PadAction::fireCannon, cannon);
    set(PadAction::choose, {button(0)});
    set(PadAction::pause, {button(start)});
    return mapping;
}

// Xbox pads and the many that copy them: south, east, west, north, left and right shoulders, Back,
// Start; the triggers are axes only.
const Mapping& usualMapping() {
    // Built on the first call and kept, so the references handed out by mappingOf() stay valid.
    static const Mapping mapping = withButtons(-1, -1, 7);
    return mapping;
}

// Pads of one vendor that share a mapping. productIds must not be empty, as findClash() takes the
// first to stand for them all.
struct KnownPad {
    unsigned int vendorId;
    std::vector<unsigned int> productIds;
    Mapping mapping;
};

const std::vector<KnownPad>& knownPads() {
    static const std::vector<KnownPad> pads = {
        // Sony's DualShock 3 and 4 and DualSense: the triggers are buttons too (6 and 7), then
        // Share and Options, which is the Start of these pads.
        {0x054c, {0x0268, 0x05c4, 0x09cc, 0x0ba0, 0x0ce6, 0x0df2}, withButtons(6, 7, 9)},
        // Nintendo's Switch Pro controller: a capture button comes before the shoulders (5 and 6),
        // its triggers (7 and 8) are buttons only, then minus and plus (the Start).
        {0x057e,
         {0x2009},
         [] {
             // Both firing lists are replaced whole, not added to: withButtons() puts the
             // shoulders on 4 and 5, and here 5 is the left one, which would otherwise fire the
             // gun.
             Mapping mapping = withButtons(7, 8, 10);
             mapping[static_cast<int>(PadAction::fireGun)] = {button(6), button(8)};
             mapping[static_cast<int>(PadAction::fireCannon)] = {button(5), button(7)};
             return mapping;
         }()},
    };
    return pads;
}

// Both ids must match; another product of a listed vendor gets the usual mapping.
const Mapping& mappingOf(unsigned int vendorId, unsigned int productId) {
    for (const KnownPad& pad : knownPads()) {
        if (pad.vendorId == vendorId &&
            std::find(pad.productIds.begin(), pad.productIds.end(), productId) != pad.productIds.end()) {
            return pad.mapping;
        }
    }
    return usualMapping();
}

// In PadAction order. A name left out at the end would not stop the build but leave a null pointer
// there.
const char* const actionNames[PadBindings::actionCount] = {
    "pad-drive-up", "pad-drive-left", "pad-drive-down", "pad-drive-right", "pad-aim-up",
    "pad-aim-left", "pad-aim-down",   "pad-aim-right",  "pad-fire-gun",    "pad-fire-cannon",
    "pad-choose",   "pad-pause",      "pad-give-up",
};

// In the order of sf::Joystick::Axis, which is the index of an axis control.
const char* const axisNames[J::AxisCount] = {"X", "Y", "Z", "R", "U", "V", "PovX", "PovY"};

bool isKnownAction(PadAction action) {
    return action >= PadAction::driveUp && action < PadAction::count;
}

// The limit depends on the kind, since index is a button number or an axis number. The arrays of
// PadState and axisNames are indexed only after this check.
bool isKnownControl(const PadControl& control) {
    const int limit = control.kind == PadControl::Kind::button ? static_cast<int>(J::ButtonCount)
                                                               : static_cast<int>(J::AxisCount);
    return control.index >= 0 && control.index < limit;
}

// Gives 0 to 1: a button is all or nothing, an axis counts by how far it leans to the control's
// side.
float strengthOfControl(const PadControl& control, const PadState& pad) {
    if (!isKnownControl(control)) {
        return 0.0f;
    }
    if (control.kind == PadControl::Kind::button) {
        return pad.buttons[static_cast<std::size_t>(control.index)] ? 1.0f : 0.0f;
    }
    const float position = pad.axes[static_cast<std::size_t>(control.index)];
    const float lean = control.kind == PadControl::Kind::axisPlus ? position : -position;
    // A NaN from a confused driver compares false everywhere and counts as nothing.
    if (!(lean > PadBindings::deadZone)) {
        return 0.0f;
    }
    // Strength starts from 0 at the edge of the dead zone instead of jumping, and reaches 1 at
    // 100; a lean halfway between the two gives 0.5. The min holds back a position beyond 100.
    return std::min(1.0f, (lean - PadBindings::deadZone) / (100.0f - PadBindings::deadZone));
}

} // namespace

PadBindings& PadBindings::current() {
    static PadBindings bindings;
    return bindings;
}

std::vector<PadControl> PadBindings::controlsOf(PadAction action, unsigned int vendorId,
                                                unsigned int productId) const {
    if (!isKnownAction(action)) {
        return {};
    }
    const int slot = static_cast<int>(action);
    // An empty slot means nothing was assigned, so the pad's own mapping answers. Assigned
    // controls are not merged with it.
    return !m_assigned[slot].empty() ? m_assigned[slot] : mappingOf(vendorId, productId)[slot];
}

bool PadBindings::assign(PadAction action, const std::vector<PadControl>& controls) {
    // An empty list is refused because an empty slot already stands for the built-in controls.
    // Nothing is changed on false.
    if (!isKnownAction(action) || controls.empty() ||
        !std::all_of(controls.begin(), controls.end(), isKnownControl)) {
        return false;
    }
    m_assigned[static_cast<int>(action)] = controls;
    return true;
}

const std::vector<PadControl>& PadBindings::assignedOf(PadAction action) const {
    // A lasting empty list, so that a reference can be returned for an unknown action too.
    static const std::vector<PadControl> none;
    return isKnownAction(action) ? m_assigned[static_cast<int>(action)] : none;
}

// The same assignment can clash on one pad and not on another. Button6 given to pad-give-up is
// free in the usual mapping, but on the first known pad it is the left trigger, so pad-fire-cannon
// and pad-give-up are reported.
bool PadBindings::findClash(PadControl& control, PadAction& first, PadAction& second) const {
    // Every mapping, each as the pad of its ids would have it.
    std::vector<std::pair<unsigned int, unsigned int>> pads = {{0, 0}};
    for (const KnownPad& pad : knownPads()) {
        // One product id is enough, as all ids of an entry share its mapping.
        pads.emplace_back(pad.vendorId, pad.productIds.front());
    }
    for (const auto& pad : pads) {
        for (int a = 0; a < actionCount; ++a) {
            const Controls mine = controlsOf(static_cast<PadAction>(a), pad.first, pad.second);
            for (int b = a + 1; b < actionCount; ++b) {
                const Controls theirs = controlsOf(static_cast<PadAction>(b), pad.first, pad.second);
                for (const PadControl& candidate : mine) {
                    if (std::find(theirs.begin(), theirs.end(), candidate) != theirs.end()) {
                        control = candidate;
                        first = static_cast<PadAction>(a);
                        second = static_cast<PadAction>(b);
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

float PadBindings::strengthOf(PadAction action, const PadState& pad) const {
    float strength = 0.0f;
    for (const PadControl& control : controlsOf(action, pad.vendorId, pad.productId)) {
        // The strongest control decides and nothing is summed, so stick and d-pad pushed together
        // still give at most 1.
        strength = std::max(strength, strengthOfControl(control, pad));
    }
    return strength;
}

const char* PadBindings::nameOf(PadAction action) {
    return isKnownAction(action) ? actionNames[static_cast<int>(action)] : "";
}

// The name must match exactly, case included, unlike in controlNamed().
bool PadBindings::actionNamed(const std::string& name, PadAction& action) {
    for (int candidate = 0; candidate < actionCount; ++candidate) {
        if (name == actionNames[candidate]) {
            action = static_cast<PadAction>(candidate);
            return true;
        }
    }
    return false;
}

std::string PadBindings::nameOf(PadControl control) {
    if (!isKnownControl(control)) {
        return "";
    }
    if (control.kind == PadControl::Kind::button) {
        return "Button" + std::to_string(control.index);
    }
    // The sign tells the two halves of an axis apart: minus on Y is "Y-".
    return std::string(axisNames[control.index]) + (control.kind == PadControl::Kind::axisPlus ? "+" : "-");
}

// Compares with what nameOf() writes for each button and then each half axis, so the two cannot
// drift apart. Case is ignored, and control is untouched when nothing matches.
bool PadBindings::controlNamed(const std::string& name, PadControl& control) {
    for (int number = 0; number < static_cast<int>(J::ButtonCount); ++number) {
        if (KeyBindings::sameName(name, nameOf(button(number)))) {
            control = button(number);
            return true;
        }
    }
    for (int axis = 0; axis < static_cast<int>(J::AxisCount); ++axis) {
        for (const PadControl half : {plus(static_cast<J::Axis>(axis)), minus(static_cast<J::Axis>(axis))}) {
            if (KeyBindings::sameName(name, nameOf(half))) {
                control = half;
                return true;
            }
        }
    }
    return false;
}

std::string PadBindings::describe(const std::vector<PadControl>& controls) {
    std::string text;
    for (const PadControl& control : controls) {
        text += (text.empty() ? "" : " ") + nameOf(control);
    }
    return text.empty() ? "(none)" : text;
}

} // namespace qv
