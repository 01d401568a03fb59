/*
 * Wraps the singleton managers in plain functions returning the common base, so an EventTypeOwner
 * can hold a function pointer and fetch its manager only when called.
 */
#include "EventTypeOwner.h"

#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/world/WorldManager.h>

namespace qvtest {

qv::Manager& gameManager() {
    return qv::GameManager::getInstance();
}

qv::Manager& inputManager() {
    return qv::InputManager::getInstance();
}

qv::Manager& worldManager() {
    return qv::WorldManager::getInstance();
}

} // namespace qvtest
