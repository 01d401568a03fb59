#pragma once

#include <qv/world/Object.h>

// The aiming mark the tank's machine gun fires at. It follows the mouse pointer and is drawn on
// top of everything.
class Reticle : public qv::Object {
public:
    Reticle();

    int handleEvent(const qv::Event& event) override;
    void draw() override;
};
