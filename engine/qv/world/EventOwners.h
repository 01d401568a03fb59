#pragma once

#include <string>

namespace qv {

class Manager;

/// Which manager keeps the interest table of an event type, and so broadcasts it: the world's by
/// default. Managers above the world (the game loop owns the step, input the keyboard and mouse)
/// claim their types here, so that objects subscribe through them without the world knowing them.
class EventOwners {
public:
    /// The manager is named by its getInstance, called only when a subscription needs it, so that
    /// claiming a type creates nothing. A second claim of the same type replaces the first. Returns
    /// true, for use in a static initializer; false when the table of claims is full or an argument
    /// is null or empty.
    static bool claim(const char* eventType, Manager& (*owner)());
    /// The claimant of eventType, or the world manager when nobody claimed it.
    static Manager& ownerOf(const std::string& eventType);
};

} // namespace qv
