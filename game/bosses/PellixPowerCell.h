#pragma once

#include <qv/world/Object.h>

#include "terrain/HitWindow.h"

namespace qv {
class EventCollision;
}

// One of the four cells that shield Pellix. It wears down under machine-gun fire like a rock, one
// hit point per hit window, and a cannon shell destroys it at once. The tank cannot drive through
// it. Its end is reported so that Pellix knows when its shield is down.
class PellixPowerCell : public qv::Object {
public:
    static constexpr int score = 3;

    PellixPowerCell(int x, int y);

    int handleEvent(const qv::Event& event) override;
    // Frame 1 for the first drawing of a hit window, frame 0 otherwise.
    void draw() override;

    const HitWindow& getHitWindow() const { return m_hitWindow; }

private:
    void handleCollision(const qv::EventCollision& collision);
    void destroy();
    void leave();

    HitWindow m_hitWindow{10};
};
