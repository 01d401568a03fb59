#pragma once

#include "Object.h"

// Steel beams that stop nothing but hurt the tank that rams them. Machine-gun fire does not wear
// them down; only the tank itself or a cannon shell clears them.
class TankTrap : public qv::Object {
public:
    TankTrap(int x, int y);

    int handleEvent(const qv::Event& event) override;
};
