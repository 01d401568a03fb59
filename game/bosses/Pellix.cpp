#include "bosses/Pellix.h"

#include "EventCollision.h"
#include "GameConstants.h"
#include "WorldManager.h"
#include "bosses/BossDefeat.h"
#include "bosses/PellixPowerCell.h"
#include "kit/Contact.h"
#include "kit/SpriteLookup.h"
#include "opponents/EventFootSoldierDeath.h"

namespace {

// The cells stand below the boss: the outer pair this far in from the view's edges and further
// down, the inner pair further in and closer.
constexpr int outerInset = 5;
constexpr int outerDrop = 25;
constexpr int innerInset = 16;
constexpr int innerDrop = 20;
// The cells keep pace with the scenery until the boss stops.
constexpr float cellSpeed = 0.2f;

constexpr int gunDamage = 1;
constexpr int cannonDamage = 5;

} // namespace

Pellix::Pellix(int x, int y) {
    SpriteLookup::attach(this, "Pellix", "pellix", 0);
    setTypeName("Pellix");
    setCollisionKind(qv::CollisionKind::passable);
    subscribe(qv::stepEventType);
    subscribe(footSoldierDeathEventType);
    setPosition(qv::Position(x, y));
    createCells();
}

Pellix::~Pellix() {
    m_cells.removeAll();
    BossDefeat::announce(m_hitPoints, score);
}

void Pellix::createCells() {
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int left = view.corner.x;
    const int right = view.corner.x + view.width;
    const int y = getPosition().y;
    const qv::Position cells[cellCount] = {
        {left + outerInset, y + outerDrop},
        {left + innerInset, y + innerDrop},
        {right - innerInset, y + innerDrop},
        {right - outerInset, y + outerDrop},
    };
    for (int i = 0; i < cellCount; ++i) {
        PellixPowerCell* const cell = new PellixPowerCell(cells[i].x, cells[i].y);
        cell->setVelocityY(cellSpeed);
        m_cells.set(i, cell);
    }
}

int Pellix::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        step();
        return 1;
    }
    if (type == footSoldierDeathEventType) {
        m_cells.forget(static_cast<const EventFootSoldierDeath&>(event).getVictim());
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

void Pellix::step() {
    arriveWhenDue();
    if (m_arrived && m_cells.areAllEmpty()) {
        m_shielded = false;
    }
}

void Pellix::arriveWhenDue() {
    if (m_arrived || getPosition().y <= arrivalRow) {
        return;
    }
    setVelocityY(0.0f);
    for (int i = 0; i < cellCount; ++i) {
        if (qv::Object* const cell = m_cells.at(i)) {
            cell->setVelocityY(0.0f);
        }
    }
    m_arrived = true;
}

void Pellix::handleCollision(const qv::EventCollision& collision) {
    if (m_shielded) {
        return;
    }
    if (Contact::involves(collision, Contact::playerGunShot)) {
        wound(gunDamage);
    }
    if (Contact::involves(collision, Contact::playerCannonShot)) {
        wound(cannonDamage);
    }
}

void Pellix::wound(int damage) {
    m_hitPoints -= damage;
    if (m_hitPoints <= 0) {
        qv::WorldManager::getInstance().scheduleDeletion(this);
    }
}

void Pellix::draw() {
    SpriteLookup::drawFrame(*this, m_shielded ? 1 : 0);
}
