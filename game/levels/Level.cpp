#include "levels/Level.h"

#include <qv/loop/GameManager.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "bosses/Borzan.h"
#include "bosses/Pellix.h"
#include "bosses/Tuvane.h"
#include "events/EventLevelFailed.h"
#include "events/EventLevelHandled.h"
#include "hud/Health.h"
#include "hud/Lives.h"
#include "hud/Score.h"
#include "levels/LevelOne.h"
#include "levels/LevelRun.h"
#include "levels/LevelThree.h"
#include "levels/LevelTwo.h"
#include "opponents/Egg.h"
#include "opponents/FootSoldier.h"
#include "opponents/Mortar.h"
#include "opponents/RocketSoldier.h"
#include "player/Tank.h"
#include "terrain/BarbWire.h"
#include "terrain/DragonTooth.h"
#include "terrain/Landmine.h"
#include "terrain/LargeBuilding.h"
#include "terrain/LargeRock.h"
#include "terrain/MediumBuilding.h"
#include "terrain/MediumRock.h"
#include "terrain/SmallBuilding.h"
#include "terrain/SmallRock.h"
#include "terrain/TankTrap.h"

namespace {

int highestIdInWorld() {
    int highest = -1;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        if (object->getId() > highest) {
            highest = object->getId();
        }
    }
    return highest;
}

// Object ids only grow, so everything with an id above afterId was created after that object.
// A newer level owns what follows it; the sweep stops there.
void removeCreatedAfter(int afterId) {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    const qv::ObjectList everything = world.allObjects();
    for (qv::Object* object : everything) {
        if (object->getId() <= afterId) {
            continue;
        }
        if (dynamic_cast<const Level*>(object) != nullptr) {
            break;
        }
        world.scheduleDeletion(object);
    }
}

} // namespace

Level* Level::create(int number) {
    switch (number) {
    case 1:
        return new LevelOne;
    case 2:
        return new LevelTwo;
    case 3:
        return new LevelThree;
    default:
        return nullptr;
    }
}

Level::Level(const char* typeName, std::initializer_list<LayoutPart> layout) {
    setTypeName(typeName);
    subscribe(levelFailedEventType);
    subscribe(levelCompleteEventType);
    createPlayer();
    for (const LayoutPart& part : layout) {
        placeObjects(part);
    }
    // A running level is what the pause keys and leaving the window pause.
    qv::GameManager::getInstance().setPausable(true);
}

Level::~Level() {
    // The level's objects go on acting in the rest of the step in which it ended: an egg may hatch,
    // a soldier may fire. What they created then would outlive the tank it aims at, so it leaves
    // in the same update as the rest of the level.
    if (m_ended) {
        removeCreatedAfter(m_lastIdAtEnd);
    } else {
        qv::GameManager::getInstance().setPausable(false);
    }
}

void Level::createPlayer() {
    m_tank = new Tank;
    m_healthView = new Health;
    m_scoreView = new Score;
    m_livesView = new Lives;
}

void Level::placeObjects(const LayoutPart& part) {
    const qv::WorldManager& world = qv::WorldManager::getInstance();
    const qv::Box view = world.getViewBox();
    const qv::Box bounds = world.getWorldBounds();
    for (int i = 0; i < part.count; ++i) {
        const Placement& placement = part.placements[i];
        qv::Object* const object = place(placement.piece, placement.cellIn(view, bounds));
        object->setVelocityY(scrollSpeed);
        m_levelObjects.insert(object);
    }
}

qv::Object* Level::place(Piece piece, qv::Position cell) const {
    const int x = cell.x;
    const int y = cell.y;
    switch (piece) {
    case Piece::barbWire:
        return new BarbWire(x, y);
    case Piece::tankTrap:
        return new TankTrap(x, y);
    case Piece::dragonTooth:
        return new DragonTooth(x, y);
    case Piece::landmine:
        return new Landmine(x, y);
    case Piece::smallRock:
        return new SmallRock(x, y);
    case Piece::mediumRock:
        return new MediumRock(x, y);
    case Piece::largeRock:
        return new LargeRock(x, y);
    case Piece::smallBuilding:
        return new SmallBuilding(x, y);
    case Piece::mediumBuilding:
        return new MediumBuilding(x, y);
    case Piece::largeBuilding:
        return new LargeBuilding(x, y);
    case Piece::footSoldier:
        return new FootSoldier(m_tank, x, y);
    case Piece::rocketSoldier:
        return new RocketSoldier(m_tank, x, y);
    case Piece::mortar:
        return new Mortar(m_tank, x, y);
    case Piece::jeepEgg:
        return new Egg(m_tank, jeepType, x, y);
    case Piece::enemyTankEgg:
        return new Egg(m_tank, enemyTankType, x, y);
    case Piece::helicopterEgg:
        return new Egg(m_tank, helicopterType, x, y);
    case Piece::bomberEgg:
        return new Egg(m_tank, bomberType, x, y);
    case Piece::tuvane:
        return new Tuvane(m_tank, x, y);
    case Piece::borzan:
        return new Borzan(m_tank, x, y);
    case Piece::pellix:
        return new Pellix(x, y);
    }
    return nullptr;
}

int Level::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == levelCompleteEventType) {
        return end(true, false);
    }
    if (type == levelFailedEventType) {
        return end(false, static_cast<const EventLevelFailed&>(event).isGivenUp());
    }
    return 0;
}

int Level::end(bool completed, bool givenUp) {
    // The tank may give up and lose its last life in the same step; the level still ends once.
    if (m_ended) {
        return 0;
    }
    m_ended = true;
    qv::GameManager::getInstance().setPausable(false);
    clearLevel();
    LevelRun::reportEnd(completed ? qv::ReplayOutcome::won
                                  : (givenUp ? qv::ReplayOutcome::givenUp : qv::ReplayOutcome::lost),
                        m_score);
    qv::WorldManager& world = qv::WorldManager::getInstance();
    world.broadcastEvent(EventLevelHandled(completed, completed ? m_score : 0, m_score));
    m_lastIdAtEnd = highestIdInWorld();
    world.scheduleDeletion(this);
    return 1;
}

void Level::clearLevel() {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    const qv::ObjectList everything = world.allObjects();
    for (qv::Object* object : m_levelObjects) {
        // Placed objects destroyed during play are gone; their pointers are only compared.
        if (everything.contains(object)) {
            world.scheduleDeletion(object);
        }
    }
    m_score = m_scoreView->getValue();
    world.scheduleDeletion(m_tank);
    world.scheduleDeletion(m_healthView);
    world.scheduleDeletion(m_scoreView);
    world.scheduleDeletion(m_livesView);
    // Shots, explosions, power-ups, hatched vehicles and whatever a boss sent out are not in the
    // layout, yet many of them hold the tank; they leave with it.
    removeCreatedAfter(getId());
}

void Level::draw() {}
