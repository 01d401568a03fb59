#pragma once

#include "bosses/Boss.h"
#include "bosses/SpawnSlots.h"
#include "player/TankHandle.h"

class Tank;

// The second level's boss. Once it stands near the top of the view it patrols from side to side
// behind two armour plates, fires a salvo of four rockets in every cycle of 128 steps and keeps a
// jeep on each armoured side and an escort tank in play. Only machine-gun fire hurts it: each hit
// wears down the plate on its side while that plate holds, then the boss itself. With both plates
// gone it patrols twice as fast.
class Borzan : public Boss {
public:
    static constexpr int arrivalRow = 12;
    static constexpr int score = 250;
    // Its slots, in the order a death report is matched against them.
    static constexpr int leftJeepSlot = 0;
    static constexpr int rightJeepSlot = 1;
    static constexpr int escortTankSlot = 2;

    Borzan(Tank* target, int x, int y);
    // Takes its jeeps and escort with it.
    ~Borzan() override;

    // 0 with both plates, 1 without the left, 2 without the right, 3 without either.
    void draw() override;
    int currentFrame() const;
    // Only machine-gun fire, on its armour or on itself.
    bool isHurtBy(const std::string& typeName) const override;

    int getLeftArmor() const { return m_leftArmor; }
    int getRightArmor() const { return m_rightArmor; }
    int getSalvoCountdown() const { return m_salvoCountdown; }
    float getSpeed() const { return m_speed; }
    bool hasArrived() const { return m_arrived; }
    bool isMovingLeft() const { return m_movingLeft; }
    int getJeepCountdown() const { return m_jeepCountdown; }
    int getTankCountdown() const { return m_tankCountdown; }
    const SpawnSlots& getEscort() const { return m_escort; }

private:
    void step() override;
    void arriveWhenDue();
    void fireSalvo();
    void patrol();
    void sendJeeps();
    void callJeep(bool left);
    void sendEscortTank();
    void handleCollision(const qv::EventCollision& collision) override;
    void forget(const qv::Object* victim) override;

    TankHandle m_target;
    SpawnSlots m_escort{3};
    int m_leftArmor = 50;
    int m_rightArmor = 50;
    int m_salvoInterval = 127;
    int m_salvoCountdown = 127;
    float m_speed = 0.4f;
    bool m_arrived = false;
    bool m_movingLeft = false;
    int m_jeepCountdown = 50;
    int m_tankCountdown = 10;
};
