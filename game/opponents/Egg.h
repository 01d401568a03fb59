#pragma once

#include <string>

#include <qv/world/Object.h>

#include "player/TankHandle.h"

// A spawner placed in a level's layout: it drifts down with the scenery and, on reaching the
// world's top row, hatches the vehicle it names ("Jeep", "Bomber", "Helicopter", "EnemyTank") and
// removes itself. Any other name hatches nothing, and so does an egg cleared away with its level.
class Egg : public qv::Object {
public:
    Egg(TankHandle target, const std::string& kind, int x, int y);

    int handleEvent(const qv::Event& event) override;
    // An 'O', so a level's layout can be checked by eye.
    void draw() override;

    const std::string& getKind() const { return m_kind; }

private:
    void hatch();

    TankHandle m_target;
    std::string m_kind;
};
