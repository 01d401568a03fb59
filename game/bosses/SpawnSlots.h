#pragma once

namespace qv {
class Object;
}

// The objects a boss has sent out and keeps count of, one per slot. The boss does not own them:
// the world does, and a slot empties when its object reports its end. An empty slot is null.
class SpawnSlots {
public:
    static constexpr int capacity = 5;

    // count slots, at most capacity, all empty.
    explicit SpawnSlots(int count);

    int getCount() const { return m_count; }
    // The object in slot, or null (also outside 0..count-1).
    qv::Object* at(int slot) const;
    void set(int slot, qv::Object* object);
    bool isEmpty(int slot) const { return at(slot) == nullptr; }
    bool areAllEmpty() const;

    // Empties the first slot that holds victim; its index, or -1 when no slot did.
    int forget(const qv::Object* victim);
    // Schedules the deletion of every object in the slots and empties them. Objects no longer in
    // the world (deleted together with the boss, unannounced) are left alone.
    void removeAll();

private:
    int m_count;
    qv::Object* m_objects[capacity] = {};
};
