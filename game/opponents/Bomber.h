#pragma once

#include <qv/world/Object.h>

#include "kit/Countdown.h"

// A bomber crossing the screen top to bottom, dropping bombs to either side of its track while it
// is in view. Nothing can touch it.
class Bomber : public qv::Object {
public:
    Bomber(int x, int y);

    int handleEvent(const qv::Event& event) override;

    bool dropsRightNext() const { return m_dropRight; }

private:
    Countdown m_fire;
    bool m_dropRight = true;
};
