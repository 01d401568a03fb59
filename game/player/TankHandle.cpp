/*
 * Handles share one pointer slot with the tank, so emptying that slot reaches every handle at
 * once.
 */
#include "player/TankHandle.h"

#include "player/Tank.h"

TankHandle::TankHandle(Tank* tank) : m_presence(tank != nullptr ? tank->m_presence : nullptr) {}

Tank* TankHandle::get() const {
    return m_presence != nullptr ? *m_presence : nullptr;
}

bool TankHandle::isGone() const {
    return m_presence != nullptr && *m_presence == nullptr;
}
