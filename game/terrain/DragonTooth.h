#pragma once

#include "Object.h"

// A concrete tooth: the tank only bruises itself on it, and only a cannon shell removes it.
class DragonTooth : public qv::Object {
public:
    DragonTooth(int x, int y);

    int handleEvent(const qv::Event& event) override;
};
