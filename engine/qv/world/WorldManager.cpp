/*
 * Keeps the world's objects, moves them step by step, reports their collisions and draws them. An
 * update first empties the deletion queue, then turns each object's velocity into whole cells and
 * hands the target cell to tryMove, which lets both parties of a collision react before the
 * position changes. The object list, the grid, the deletion queue and the view target can all
 * point to the same object, so removal clears it from all four. Changes of the view are passed on
 * to graphics, which draws relative to its corner.
 */
#include <qv/world/WorldManager.h>

#include <algorithm>
#include <cmath>

#include <qv/core/LogManager.h>
#include <qv/core/Saturating.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventOut.h>
#include <qv/world/Object.h>

namespace qv {

// The arithmetic stays in 32-bit floats on purpose: it fixes the rhythm of slow movers (0.2 moves
// on the sixth step, then every fifth).
int cellsToMove(float velocity, float& countdown) {
    if (velocity == 0.0f) {
        return 0;
    }
    countdown -= std::fabs(velocity);
    if (countdown > 0.0f) {
        return 0;
    }
    // The countdown has reached zero or less, and each whole unit below zero is one more cell.
    // Velocity 2.5 from countdown 1 gives -1.5, so 2 cells, and leaves 0.5; the next step reaches
    // -2 and gives 3 cells, 5 in two steps.
    const int cells = Saturating::toInt(std::floor(1.0f - countdown));
    countdown = std::fmod(countdown, 1.0f) + 1.0f;
    return velocity > 0.0f ? cells : -cells;
}

namespace {

// Moves never take an object further out than this, so that its box and its offset from the view
// stay far inside the int range however fast it flies.
constexpr int farthestCell = 1 << 30;

// cell moved by cells, stopping at farthestCell (or where it already stands, when that is further).
int advance(int cell, int cells) {
    const int moved = Saturating::add(cell, cells);
    // An object already beyond the limit is not pulled back: moving outwards it stays where it is,
    // moving inwards it moves normally.
    if (cells > 0) {
        return std::min(moved, std::max(cell, farthestCell));
    }
    return std::max(moved, std::min(cell, -farthestCell));
}

} // namespace

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

WorldManager::WorldManager() {
    setTypeName("WorldManager");
    setAudience(this);
}

WorldManager::~WorldManager() {
    // Another audience may have been set since; that one is left in place.
    if (getAudience() == this) {
        setAudience(nullptr);
    }
}

// A snapshot: objects created by a handler do not receive this event, and objects scheduled for
// deletion still do, since deletion waits for the next update.
int WorldManager::deliverToAll(const Event& event) {
    const ObjectList snapshot = m_objects;
    int calls = 0;
    for (Object* object : snapshot) {
        object->handleEvent(event);
        ++calls;
    }
    return calls;
}

bool WorldManager::isValid(const std::string& eventType) const {
    if (eventType == stepEventType || eventType == keyboardEventType || eventType == mouseEventType) {
        LogManager::getInstance().logMessage("WorldManager::isValid(): Event %s is not valid.",
                                             eventType.c_str());
        return false;
    }
    return true;
}

int WorldManager::startUp() {
    // A repeated call keeps bounds and view as they are now instead of resetting them to the
    // screen.
    if (isStarted()) {
        return 0;
    }
    const GraphicsManager& graphics = GraphicsManager::getInstance();
    const Box screen(Position(0, 0), graphics.getColumns(), graphics.getRows());
    m_bounds = screen;
    m_view = screen;
    viewMoved();
    setStarted(true);
    return 0;
}

void WorldManager::shutDown() {
    // Iterates over a copy, because each destructor takes its object out of m_objects.
    const ObjectList everything = m_objects;
    for (Object* object : everything) {
        delete object;
    }
    m_deletions.clear();
    m_viewTarget = nullptr;
    setStarted(false);
}

int WorldManager::addObject(Object* object) {
    if (m_objects.insert(object) != 0) {
        return -1;
    }
    // The grid is filled only while it is the chosen search; setCollisionSearch rebuilds it from
    // the object list on switching back.
    if (m_search == CollisionSearch::grid) {
        m_grid.add(object);
    }
    return 0;
}

void WorldManager::removeObject(Object* object) {
    m_objects.remove(object);
    m_grid.remove(object);
    // An object deleted outside the queue (shut-down) must not be deleted again by it.
    m_deletions.remove(object);
    if (m_viewTarget == object) {
        m_viewTarget = nullptr;
    }
}

int WorldManager::scheduleDeletion(Object* object) {
    if (m_deletions.contains(object)) {
        return 0;
    }
    return m_deletions.insert(object);
}

void WorldManager::update() {
    deleteScheduledObjects();
    // The count is read again each round because handlers run during moves and may create objects;
    // those are then reached in this same pass.
    for (int i = 0; i < m_objects.getCount(); ++i) {
        moveObject(m_objects.at(i));
    }
}

void WorldManager::deleteScheduledObjects() {
    // Each destructor takes its object off the queue (removeObject), so the queue's head is always
    // the next object to delete, including any a destructor schedules meanwhile.
    while (!m_deletions.isEmpty()) {
        Object* const object = m_deletions.at(0);
        // Deleting null runs no destructor, so nothing would take the entry off the queue and the
        // loop would never end.
        if (object == nullptr) {
            m_deletions.remove(object);
            continue;
        }
        delete object;
    }
}

void WorldManager::moveObject(Object* object) {
    float countdownX = object->getCountdownX();
    float countdownY = object->getCountdownY();
    const int dx = cellsToMove(object->getVelocityX(), countdownX);
    const int dy = cellsToMove(object->getVelocityY(), countdownY);
    // Stored even when no cell is due: the countdown carries the fractions that add up to a later
    // move.
    object->setCountdownX(countdownX);
    object->setCountdownY(countdownY);
    if (dx != 0 || dy != 0) {
        const Position from = object->getPosition();
        // Both axes go into one move, so a blocked diagonal is refused as a whole and the object
        // does not slide along the free axis.
        tryMove(object, Position(advance(from.x, dx), advance(from.y, dy)));
    }
}

void WorldManager::objectReshaped(Object* object) {
    m_grid.update(object);
}

void WorldManager::setCollisionSearch(CollisionSearch search) {
    if (search == m_search) {
        return;
    }
    m_search = search;
    m_grid.clear();
    if (search == CollisionSearch::grid) {
        for (Object* object : m_objects) {
            m_grid.add(object);
        }
    }
}

ObjectList WorldManager::findCollisions(const Object* object, Position position) const {
    // The object's box is relative to its position, so adding the proposed cell tests the place it
    // would take, not the one it holds.
    Box placed = object->getBox();
    placed.corner.x += position.x;
    placed.corner.y += position.y;
    return findOverlapping(placed, object);
}

ObjectList WorldManager::findOverlapping(const Box& area, const Object* excluded) const {
    ObjectList found;
    // When the grid does not answer the query, collect returns false and the walk over every
    // object does the work.
    if (m_search == CollisionSearch::grid && m_grid.collect(area, excluded, found)) {
        return found;
    }
    for (Object* other : m_objects) {
        if (other != excluded && other->isTangible() && boxesOverlap(worldBoxOf(other), area)) {
            found.insert(other);
        }
    }
    return found;
}

bool WorldManager::isInsideWorld(Position position) const {
    return position.x >= 0 && position.x <= m_bounds.width && position.y >= 0 &&
           position.y <= m_bounds.height;
}

int WorldManager::tryMove(Object* object, Position position) {
    if (object->isTangible()) {
        const ObjectList candidates = findCollisions(object, position);
        bool refused = false;
        for (Object* other : candidates) {
            // The candidates were gathered before any handler ran, and an earlier handler in this
            // loop may have made this one intangible.
            if (!other->isTangible()) {
                continue;
            }
            const EventCollision collision(object, other, position);
            object->handleEvent(collision);
            other->handleEvent(collision);
            // The kinds are read after both handlers, so a handler that changes its object's kind
            // still decides this move. A refusal does not end the loop: the remaining candidates
            // get their events too.
            if (object->getCollisionKind() == CollisionKind::blocking &&
                other->getCollisionKind() == CollisionKind::blocking) {
                refused = true;
            }
        }
        if (refused) {
            return -1;
        }
    }
    // Read only now, since a collision handler may itself have moved the object.
    const Position from = object->getPosition();
    object->setPosition(position);
    // Sent on the crossing from inside to outside only; an object that keeps flying outside is not
    // told again.
    if (isInsideWorld(from) && !isInsideWorld(position)) {
        object->handleEvent(EventOut());
    }
    if (object == m_viewTarget) {
        centerViewOn(position);
    }
    return 0;
}

void WorldManager::centerViewOn(Position position) {
    int x = position.x - m_view.width / 2;
    // The far edge is clamped first and zero last, so a view wider than the world ends at 0. World
    // 100, view 40, position 90: 70 would reach 110, so x becomes 60.
    if (x + m_view.width > m_bounds.width) {
        x = m_bounds.width - m_view.width;
    }
    if (x < 0) {
        x = 0;
    }
    int y = position.y - m_view.height / 2;
    if (y + m_view.height > m_bounds.height) {
        y = m_bounds.height - m_view.height;
    }
    if (y < 0) {
        y = 0;
    }
    m_view.corner = Position(x, y);
    viewMoved();
}

void WorldManager::setViewBox(Box view) {
    m_view = view;
    viewMoved();
}

void WorldManager::viewMoved() {
    GraphicsManager::getInstance().setViewOrigin(m_view.corner.x, m_view.corner.y);
}

void WorldManager::drawAll() {
    // Layers are drawn in rising order, so higher ones end up on top.
    for (int layer = 0; layer <= highestLayer; ++layer) {
        for (int i = 0; i < m_objects.getCount(); ++i) {
            Object* const object = m_objects.at(i);
            if (object->getLayer() != layer) {
                continue;
            }
            // View objects skip the overlap test because their position is a screen cell, not a
            // world cell.
            if (object->isViewObject() || boxesOverlap(worldBoxOf(object), m_view)) {
                object->draw();
            }
        }
    }
}

} // namespace qv
