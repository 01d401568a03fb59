#pragma once

#include <string>

#include "terrain/Scenery.h"

// A blinking mine that goes off under anything the player sends at it, for no score.
class Landmine : public Scenery {
public:
    Landmine(int x, int y);

    int handleEvent(const qv::Event& event) override;
    // Whatever the player sends at it: the tank and both kinds of shot.
    bool isBrokenBy(const std::string& typeName) const override;
};
