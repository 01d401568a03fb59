/*
 * Lets a test find objects in the world and deliver collisions by calling the target's handler
 * directly, without a world step. CreationMark compares object ids to tell new objects from old
 * ones.
 */
#include "WorldQueries.h"

#include <algorithm>

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

namespace qvtest {

namespace {

// An empty world gives -1, so an object of id 0 made later still counts as new.
int newestId() {
    int newest = -1;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        newest = std::max(newest, object->getId());
    }
    return newest;
}

} // namespace

std::vector<qv::Object*> objectsOfType(const std::string& typeName) {
    std::vector<qv::Object*> found;
    for (qv::Object* object : qv::WorldManager::getInstance().objects()) {
        if (object->getTypeName() == typeName) {
            found.push_back(object);
        }
    }
    return found;
}

int countOfType(const std::string& typeName) {
    return static_cast<int>(objectsOfType(typeName).size());
}

qv::Object* standIn(const std::string& typeName, qv::Position at) {
    qv::Object* const object = new qv::Object;
    object->setTypeName(typeName);
    object->setCollisionKind(qv::CollisionKind::intangible);
    object->setPosition(at);
    return object;
}

qv::Object* collideWith(qv::Object* target, const std::string& typeName, qv::Position at, Mover mover) {
    qv::Object* const other = standIn(typeName, at);
    if (mover == Mover::standIn) {
        target->handleEvent(qv::EventCollision(other, target, at));
    } else {
        target->handleEvent(qv::EventCollision(target, other, at));
    }
    return other;
}

qv::Object* collideWith(qv::Object* target, const std::string& typeName, Mover mover) {
    return collideWith(target, typeName, target->getPosition(), mover);
}

CreationMark::CreationMark() : m_newestId(newestId()) {}

std::vector<qv::Object*> CreationMark::newObjects(const std::string& typeName) {
    std::vector<qv::Object*> found;
    for (qv::Object* object : objectsOfType(typeName)) {
        // This relies on ids growing with each creation.
        if (object->getId() > m_newestId) {
            found.push_back(object);
        }
    }
    // The mark moves past new objects of every type, not just typeName: with the mark at 10 and
    // new objects 11 and 12 of different types, asking for the first type returns 11, and asking
    // for the second afterwards returns nothing. The max keeps the mark from falling back when the
    // newest objects are gone.
    m_newestId = std::max(m_newestId, newestId());
    return found;
}

} // namespace qvtest
