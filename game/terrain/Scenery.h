#pragma once

#include <string>

#include <qv/world/Object.h>

namespace qv {
class EventCollision;
}

// The battlefield's fixed pieces, and what breaks each of them. Whoever needs the rule (the piece
// itself when something runs into it, the autopilot choosing what to drive through) asks here.
class Scenery : public qv::Object {
public:
    // Whether meeting an object of typeName breaks this piece at once.
    virtual bool isBrokenBy(const std::string& typeName) const = 0;

protected:
    // Whether either object of collision breaks this piece.
    bool isBrokenIn(const qv::EventCollision& collision) const;
};
