#pragma once

#include "bosses/Boss.h"
#include "bosses/SpawnSlots.h"
#include "kit/Countdown.h"
#include "player/TankHandle.h"

class Tank;

// The first level's boss. It drifts down with the scenery until it stands near the top of the
// view, then hides behind waves of five riflemen and keeps two mortars in play, renewed every 180
// steps. Only while a wave is out is it exposed, and then a single cannon hit sends it back into
// hiding; the next wave comes once the whole current one has ended. Three hits defeat it.
class Tuvane : public Boss {
public:
    static constexpr int arrivalRow = 12;
    static constexpr int waveSize = 5;
    static constexpr int mortarCount = 2;
    static constexpr int score = 100;

    Tuvane(Tank* target, int x, int y);
    // Takes its soldiers and mortars with it.
    ~Tuvane() override;

    // Frame 1 while exposed, frame 0 while hidden.
    void draw() override;

    bool hasArrived() const { return m_arrived; }
    bool isExposed() const { return m_exposed; }
    // Only a shell, and only while a wave is out.
    bool isHurtBy(const std::string& typeName) const override;
    const SpawnSlots& getSoldiers() const { return m_soldiers; }
    const SpawnSlots& getMortars() const { return m_mortars; }
    const Countdown& getWaveCountdown() const { return m_waveCountdown; }
    const Countdown& getMortarCountdown() const { return m_mortarCountdown; }

private:
    void step() override;
    void forget(const qv::Object* victim) override;
    void arriveWhenDue();
    void sendWave();
    void renewMortars();
    void handleCollision(const qv::EventCollision& collision) override;

    TankHandle m_target;
    SpawnSlots m_soldiers{waveSize};
    SpawnSlots m_mortars{mortarCount};
    Countdown m_waveCountdown{5};
    Countdown m_mortarCountdown{180};
    bool m_arrived = false;
    bool m_exposed = false;
};
