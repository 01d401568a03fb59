#pragma once

// Playing against the bosses in tests: hits delivered the way the world delivers them, and each
// boss beaten the way a player beats it.

#include <string>

#include <qv/world/Object.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "WorldQueries.h"
#include "bosses/Borzan.h"
#include "bosses/Pellix.h"
#include "bosses/Tuvane.h"

namespace bossplay {

// A shot of shotType moving onto cell `at` and meeting target there. The stand-in shot is removed
// at the next update.
inline void strike(qv::Object* target, const char* shotType, qv::Position at) {
    qv::WorldManager::getInstance().scheduleDeletion(qvtest::collideWith(target, shotType, at));
}

inline void strike(qv::Object* target, const char* shotType) {
    strike(target, shotType, target->getPosition());
}

// Puts a boss one row past its stopping row and runs the step in which it stops.
inline void bringDown(qv::Object* boss, int arrivalRow, Simulation& game) {
    boss->setPosition(qv::Position(boss->getPosition().x, arrivalRow + 1));
    game.runSteps(1);
}

inline void shootDown(const SpawnSlots& slots) {
    for (int i = 0; i < slots.getCount(); ++i) {
        if (qv::Object* const spawn = slots.at(i)) {
            strike(spawn, playerGunShotType);
        }
    }
}

// One shell per wave; the waves are shot down in between, the last one is left standing.
inline void defeat(Tuvane* boss, Simulation& game) {
    if (!boss->hasArrived()) {
        bringDown(boss, Tuvane::arrivalRow, game);
    }
    while (boss->getHitPoints() > 0) {
        for (int i = 0; i < 10 && !boss->isExposed(); ++i) {
            game.runSteps(1);
        }
        strike(boss, playerCannonShotType);
        if (boss->getHitPoints() > 0) {
            shootDown(boss->getSoldiers());
        }
    }
}

// Both plates first, left then right, then the boss itself.
inline void defeat(Borzan* boss, Simulation& game) {
    if (!boss->hasArrived()) {
        bringDown(boss, Borzan::arrivalRow, game);
    }
    const qv::Position at = boss->getPosition();
    while (boss->getLeftArmor() > 0) {
        strike(boss, playerGunShotType, qv::Position(at.x - 1, at.y));
    }
    while (boss->getHitPoints() > 0) {
        strike(boss, playerGunShotType, qv::Position(at.x + 1, at.y));
    }
}

// Every cell shelled, then the unshielded boss.
inline void defeat(Pellix* boss, Simulation& game) {
    const SpawnSlots& cells = boss->getCells();
    for (int i = 0; i < cells.getCount(); ++i) {
        if (qv::Object* const cell = cells.at(i)) {
            strike(cell, playerCannonShotType);
        }
    }
    if (!boss->hasArrived()) {
        bringDown(boss, Pellix::arrivalRow, game);
    } else {
        game.runSteps(1);
    }
    while (boss->getHitPoints() > 0) {
        strike(boss, playerCannonShotType);
    }
}

} // namespace bossplay
