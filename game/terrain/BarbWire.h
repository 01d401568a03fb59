#pragma once

#include "Object.h"

// Wire the tank must crush or shell; machine-gun fire passes over it.
class BarbWire : public qv::Object {
public:
    BarbWire(int x, int y);

    int handleEvent(const qv::Event& event) override;
};
