#pragma once

namespace qv {

class Event;

/// Whoever holds the objects that broadcast events reach. The managers live below the world, so the
/// world lends itself to them through this interface (Manager::setAudience) rather than the managers
/// reaching up for it.
class EventAudience {
public:
    /// An audience is never destroyed through this interface by the managers, which do not own it.
    virtual ~EventAudience() = default;

    /// Hands event to every object the audience holds, as they stand when the call starts: objects
    /// created by a handler do not receive it, objects scheduled for deletion still do. Returns the
    /// number of objects it was handed to.
    virtual int deliverToAll(const Event& event) = 0;
};

} // namespace qv
