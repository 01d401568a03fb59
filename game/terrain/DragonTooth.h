#pragma once

#include <string>

#include "terrain/Scenery.h"

// A concrete tooth: the tank only bruises itself on it, and only a cannon shell removes it.
class DragonTooth : public Scenery {
public:
    DragonTooth(int x, int y);

    int handleEvent(const qv::Event& event) override;
    // A cannon shell only: the tank cannot break a tooth.
    bool isBrokenBy(const std::string& typeName) const override;
};
