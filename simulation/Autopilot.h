#pragma once

#include <unordered_set>
#include <vector>

#include <qv/world/Box.h>
#include <qv/world/Position.h>

#include "HazardMap.h"
#include "Pilot.h"

namespace qv {
class Object;
}
class Tank;

// A scripted player that plays a level to win. Every step it looks at the world as the screen
// shows it (what stands where, what moves how fast), then:
//   - steers: keeps to its row and picks, column by column, the cheapest way through what is
//     about to hit it (shots, bombs about to go off, scenery drifting down), looking a few
//     seconds ahead;
//   - aims the machine gun at the most pressing opponent it can hit, leading moving targets, and
//     keeps the button held; what a bullet already on its way will hit waits behind the rest;
//   - holds space when the cannon is loaded and the first thing straight above is worth a shell:
//     an obstacle in its way, a vehicle, or a boss that a shell can hurt.
// It plays the bosses by the rules they show: it clears Tuvane's waves and shells it while it is
// exposed, wears Borzan down with the machine gun, breaks Pellix's power cells, then Pellix.
class Autopilot : public Pilot {
public:
    Autopilot();

    void control(PilotInput& input) override;

    // Steps ahead the steering looks.
    static constexpr int horizon = 40;

private:
    // What the autopilot's play singles out, by type name. Everything else is seen all the same
    // (as `other`): what it costs, stops or breaks is asked of the game, type by type.
    enum class Kind {
        other,
        tank,
        playerGunShot,
        playerCannonShot,
        footSoldier,
        rocketSoldier,
        mortar,
        jeep,
        helicopter,
        enemyRocketShot,
        enemyBombShot,
        tuvane,
        borzan,
        pellix,
        powerCell,
        landmine,
        barbWire,
    };

    struct Sighting {
        qv::Object* object;
        Kind kind;
        qv::Box box; // in world cells, now
    };

    static Kind kindOf(const qv::Object& object);
    static bool isOwnShot(Kind kind);
    // The shots' own rules: what a bullet or a shell does not fly over.
    static bool stopsBullets(const Sighting& sighting);
    static bool stopsShells(const Sighting& sighting);
    // Scenery the tank only bruises itself on, rather than breaking it.
    static bool outlastsTheTank(const Sighting& sighting);
    // Scenery that machine-gun fire wears down.
    static bool isWornByTheGun(const Sighting& sighting);

    void survey();
    void chartHazards();
    void addPath(const Sighting& sighting, float damage);
    int choosePreferredColumn() const;
    // A column from which a shell would meet target before anything else.
    int columnUnder(const Sighting& target) const;
    void steer(PilotInput& input);
    void aimGun(PilotInput& input);
    void decideCannon(PilotInput& input);

    // The first object a shell fired from column would meet going up, or null.
    const Sighting* firstAbove(int column) const;
    bool isWorthAShell(const Sighting& sighting) const;
    // How much hitting sighting with the machine gun is worth now; 0 for nothing.
    float gunPriority(const Sighting& sighting) const;
    // Where to put the reticle to hit sighting from `from`, leading its movement.
    qv::Position leadPoint(const Sighting& sighting, qv::Position from) const;
    // The object a bullet from `from` towards aim hits first, or null.
    const Sighting* traceBullet(qv::Position from, qv::Position aim) const;
    // What the tank's bullets already on their way will hit.
    std::unordered_set<const qv::Object*> targetsOfBulletsInFlight() const;
    // The object a bullet at `from`, moving at this velocity from these countdowns, hits first, or
    // null when it leaves the view or flies its range first.
    const Sighting* followBullet(qv::Position from, float velocityX, float velocityY, float countdownX,
                                 float countdownY) const;
    bool isOnScreen(const qv::Box& box) const;

    Tank* m_tank = nullptr;
    qv::Box m_view;
    qv::Position m_tankPosition;
    // Where the tank will stand after this step's move.
    qv::Position m_nextPosition;
    std::vector<Sighting> m_sightings;
    HazardMap m_hazards;
    std::vector<qv::Box> m_path;
};
