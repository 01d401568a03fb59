#pragma once

#include "bosses/Boss.h"
#include "bosses/SpawnSlots.h"

class PellixPowerCell;

// The third level's boss. It brings four power cells that drift down below it and shield it: only
// once every cell is gone and the boss has stopped near the top of the view can the player's shots
// hurt it, one point a bullet and five a shell. It never attacks.
class Pellix : public Boss {
public:
    static constexpr int arrivalRow = 15;
    static constexpr int cellCount = 4;
    static constexpr int score = 100;

    // Creates its power cells as well, placed by the view as it is now.
    Pellix(int x, int y);
    // Takes its remaining cells with it.
    ~Pellix() override;

    // Frame 1 while shielded, frame 0 once the shield is down.
    void draw() override;

    bool hasArrived() const { return m_arrived; }
    bool isShielded() const { return m_shielded; }
    // The player's bullets and shells, once the shield is down.
    bool isHurtBy(const std::string& typeName) const override;
    const SpawnSlots& getCells() const { return m_cells; }

private:
    void createCells();
    void step() override;
    void forget(const qv::Object* victim) override;
    void arriveWhenDue();
    void handleCollision(const qv::EventCollision& collision) override;

    SpawnSlots m_cells{cellCount};
    bool m_arrived = false;
    bool m_shielded = true;
};
