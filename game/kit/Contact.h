#pragma once

namespace qv {
class EventCollision;
}

// What a battlefield object collided with. Objects know each other only by type name, and an
// object may be either the mover or the other side of a collision, so both sides are looked at.
class Contact {
public:
    // Whether either object of the collision has exactly this type name.
    static bool involves(const qv::EventCollision& collision, const char* typeName);
    // Whether the player's tank or one of its shots is in the collision: the player's side is all
    // that harms scenery and most opponents.
    static bool involvesPlayer(const qv::EventCollision& collision);
};
