#pragma once

#include <memory>

class Tank;

// How the opponents and spawners of a level hold the player's tank. The world deletes the tank when
// its level ends, while the level's objects may still act, and even be created, in that step and
// the next; through a handle they then find no tank instead of freed memory.
class TankHandle {
public:
    // Implicit, so that a tank, or null for no target at all, goes wherever a handle is taken.
    TankHandle(Tank* tank = nullptr); // NOLINT(google-explicit-constructor)

    // The tank, or null when there never was one or the world has deleted it.
    Tank* get() const;
    // There was a tank and the world has deleted it.
    bool isGone() const;

private:
    std::shared_ptr<Tank* const> m_presence;
};
