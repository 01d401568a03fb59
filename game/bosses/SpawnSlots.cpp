/*
 * Tracks spawned objects as plain pointers in a fixed array, of which only the first m_count
 * entries are in use. Slots are filled by set and emptied singly by forget or together by
 * removeAll.
 */
#include "bosses/SpawnSlots.h"

#include <qv/world/WorldManager.h>

// Clamping keeps every loop inside the array: 7 becomes 5, and -1 becomes 0.
SpawnSlots::SpawnSlots(int count) : m_count(count < 0 ? 0 : (count > capacity ? capacity : count)) {}

qv::Object* SpawnSlots::at(int slot) const {
    if (slot < 0 || slot >= m_count) {
        return nullptr;
    }
    return m_objects[slot];
}

void SpawnSlots::set(int slot, qv::Object* object) {
    if (slot >= 0 && slot < m_count) {
        m_objects[slot] = object;
    }
}

bool SpawnSlots::areAllEmpty() const {
    for (int i = 0; i < m_count; ++i) {
        if (m_objects[i] != nullptr) {
            return false;
        }
    }
    return true;
}

int SpawnSlots::forget(const qv::Object* victim) {
    // A null victim would otherwise match a slot that is already empty and return its index.
    if (victim == nullptr) {
        return -1;
    }
    for (int i = 0; i < m_count; ++i) {
        if (m_objects[i] == victim) {
            m_objects[i] = nullptr;
            return i;
        }
    }
    return -1;
}

void SpawnSlots::removeAll() {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    for (int i = 0; i < m_count; ++i) {
        if (m_objects[i] != nullptr && world.objects().contains(m_objects[i])) {
            world.scheduleDeletion(m_objects[i]);
        }
        // Cleared even when the object has left the world, so a second call finds nothing to
        // delete.
        m_objects[i] = nullptr;
    }
}
