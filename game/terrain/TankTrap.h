#pragma once

#include <string>

#include "terrain/Scenery.h"

// Steel beams that stop nothing but hurt the tank that rams them. Machine-gun fire does not wear
// them down; only the tank itself or a cannon shell clears them.
class TankTrap : public Scenery {
public:
    TankTrap(int x, int y);

    int handleEvent(const qv::Event& event) override;
    // The tank and a cannon shell.
    bool isBrokenBy(const std::string& typeName) const override;
};
