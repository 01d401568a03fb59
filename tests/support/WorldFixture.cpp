/*
 * Runs each test between the start and the shutdown of a log and a world, and supplies a probe
 * object that notes the events handed to it. The log starts before the world and stops after it,
 * so it is there for the world's whole life.
 */
#include "WorldFixture.h"

#include <algorithm>

#include <qv/core/LogManager.h>
#include <qv/world/WorldManager.h>

#include "shell/GameConfiguration.h"

namespace qvtest {

ProbeObject::ProbeObject(qv::CollisionKind kind, qv::Position at) {
    setCollisionKind(kind);
    setPosition(at);
}

int ProbeObject::handleEvent(const qv::Event& event) {
    received.push_back(event.getTypeName());
    // onEvent is empty until a test sets it, and calling an empty std::function throws.
    if (onEvent) {
        onEvent(*this, event);
    }
    return 1;
}

int ProbeObject::countOf(const std::string& eventType) const {
    return static_cast<int>(std::count(received.begin(), received.end(), eventType));
}

void WorldFixture::SetUp() {
    configureGraphics();
    qv::LogManager::getInstance().startUp();
    qv::LogManager::getInstance().setFlushEachLine(true);
    qv::WorldManager::getInstance().startUp();
    setUpWorld();
}

void WorldFixture::TearDown() {
    qv::WorldManager::getInstance().shutDown();
    qv::LogManager::getInstance().shutDown();
}

} // namespace qvtest
