#pragma once

#include <qv/core/Constants.h>

namespace qv {

class Object;

// A fixed-capacity list of non-owning object pointers. It is a plain value: copies are snapshots
// that stay valid while the original changes, and nothing here touches the heap.
class ObjectList {
public:
    ObjectList() = default;

    // 0 when stored, -1 when the list is full.
    int insert(Object* object);
    // Removes the first occurrence; later entries move down one place.
    void remove(Object* object);
    void clear() { m_count = 0; }

    int getCount() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    bool isFull() const { return m_count >= objectListCapacity; }
    bool contains(const Object* object) const;

    // Entry at index, or null outside 0..count-1.
    Object* at(int index) const;

    Object* const* begin() const { return m_entries; }
    Object* const* end() const { return m_entries + m_count; }

    ObjectList(const ObjectList& other) { copyFrom(other); }
    ObjectList& operator=(const ObjectList& other) {
        if (this != &other) {
            copyFrom(other);
        }
        return *this;
    }

private:
    // Only the entries in use are copied: snapshots of a small world stay cheap.
    void copyFrom(const ObjectList& other);

    int m_count = 0;
    Object* m_entries[objectListCapacity];
};

} // namespace qv
