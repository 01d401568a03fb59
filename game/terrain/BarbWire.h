#pragma once

#include <string>

#include "terrain/Scenery.h"

// Wire the tank must crush or shell; machine-gun fire passes over it.
class BarbWire : public Scenery {
public:
    BarbWire(int x, int y);

    int handleEvent(const qv::Event& event) override;
    // The tank and a cannon shell.
    bool isBrokenBy(const std::string& typeName) const override;
};
