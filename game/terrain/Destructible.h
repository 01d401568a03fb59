#pragma once

#include <string>

#include "terrain/Scenery.h"
#include "player/PowerUp.h"
#include "terrain/HitWindow.h"

namespace qv {
class EventCollision;
}

// Scenery that machine-gun fire wears down (rocks and buildings). The tank and a cannon shell
// destroy it at once; gun hits cost one hit point per hit window and flash the hit frame. What
// differs between the kinds is data, held in a Profile.
class Destructible : public Scenery {
public:
    struct Profile {
        const char* className;
        const char* spriteLabel;
        int hitPoints;
        const char* soundLabel; // played on destruction; null for silence
        int score;              // 0 awards nothing
        bool dropsPowerUp;      // one time in four, a power-up of dropKind
        PowerUpKind dropKind;
        bool removedWhenOut; // deleted on leaving the world; otherwise it stays listed until the level ends
    };

    int handleEvent(const qv::Event& event) override;
    // The tank and a cannon shell; machine-gun fire only wears it down.
    bool isBrokenBy(const std::string& typeName) const override;
    // Frame 1 for the first drawing of a hit window, frame 0 otherwise.
    void draw() override;

    const HitWindow& getHitWindow() const { return m_hitWindow; }

protected:
    Destructible(const Profile& profile, int x, int y);

private:
    void handleCollision(const qv::EventCollision& collision);
    void destroy();
    void dropPowerUp();

    const Profile m_profile;
    HitWindow m_hitWindow;
};
