/*
 * Runs a boss that stays shielded until it has stopped and its four cells are gone. Each step
 * checks the arrival first and the shield second, while death reports empty the cell slots through
 * forget. Nothing raises the shield again once it has dropped, and from then on shots reach wound.
 */
#include "bosses/Pellix.h"

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "bosses/PellixPowerCell.h"
#include "kit/Contact.h"
#include "kit/SpriteLookup.h"

namespace {

// The cells stand below the boss: the outer pair this far in from the view's edges and further
// down, the inner pair further in and closer.
constexpr int outerInset = 5;
// Both drops are counted in rows from the boss's own position, not from the view's top.
constexpr int outerDrop = 25;
constexpr int innerInset = 16;
constexpr int innerDrop = 20;
// The cells keep pace with the scenery until the boss stops.
constexpr float cellSpeed = 0.2f;

constexpr int gunDamage = 1;
constexpr int cannonDamage = 5;

const Boss::Profile profile{pellixType, "pellix", qv::CollisionKind::passable, 100, Pellix::score};

} // namespace

Pellix::Pellix(int x, int y) : Boss(profile, qv::Position(x, y)) {
    createCells();
}

Pellix::~Pellix() {
    m_cells.removeAll();
}

void Pellix::createCells() {
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int left = view.corner.x;
    const int right = view.corner.x + view.width;
    const int y = getPosition().y;
    // In a view 80 wide starting at column 0, with the boss on row 0, the cells stand at (5, 25),
    // (16, 20), (64, 20) and (75, 25).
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

void Pellix::forget(const qv::Object* victim) {
    m_cells.forget(victim);
}

void Pellix::step() {
    arriveWhenDue();
    // Cells destroyed early do not lower the shield by themselves: it holds until the boss has
    // stopped. Because arrival is checked just before, both can happen in the same step.
    if (m_arrived && m_cells.areAllEmpty()) {
        m_shielded = false;
    }
}

void Pellix::arriveWhenDue() {
    // Row 15 still counts as on the way; the boss stops at the first step that finds it on row 16
    // or beyond.
    if (m_arrived || getPosition().y <= arrivalRow) {
        return;
    }
    setVelocityY(0.0f);
    for (int i = 0; i < cellCount; ++i) {
        // A cell that ended before the arrival has left a null slot, which must be skipped.
        if (qv::Object* const cell = m_cells.at(i)) {
            cell->setVelocityY(0.0f);
        }
    }
    m_arrived = true;
}

bool Pellix::isHurtBy(const std::string& typeName) const {
    return !m_shielded && (typeName == playerGunShotType || typeName == playerCannonShotType);
}

void Pellix::handleCollision(const qv::EventCollision& collision) {
    if (Contact::involves(collision, playerGunShotType) && isHurtBy(playerGunShotType)) {
        wound(gunDamage);
    }
    if (Contact::involves(collision, playerCannonShotType) && isHurtBy(playerCannonShotType)) {
        wound(cannonDamage);
    }
}

void Pellix::draw() {
    SpriteLookup::drawFrame(*this, m_shielded ? 1 : 0);
}
