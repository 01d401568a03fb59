#pragma once

#include <qv/core/Constants.h>

namespace qv {

class Object;

/// A fixed-capacity list of non-owning object pointers. It is a plain value: copies are snapshots
/// that stay valid while the original changes, and nothing here touches the heap.
class ObjectList {
public:
    ObjectList() = default;

    /// 0 when stored, -1 when the list is full.
    int insert(Object* object);
    /// Removes the first occurrence; later entries move down one place.
    void remove(Object* object);
    /// Empties the list; the objects themselves are not touched.
    void clear() { m_count = 0; }

    /// How many entries are in use, 0 up to objectListCapacity.
    int getCount() const { return m_count; }
    /// Whether no entry is in use.
    bool isEmpty() const { return m_count == 0; }
    /// Whether insert would now fail.
    bool isFull() const { return m_count >= objectListCapacity; }
    /// Whether object is in the list (null is, only when stored).
    bool contains(const Object* object) const;

    /// Entry at index, or null outside 0..count-1.
    Object* at(int index) const;

    /// The entries in use, for range-for; a pointer into the list, so valid while it does not change.
    Object* const* begin() const { return m_entries; }
    /// Just past the last entry in use.
    Object* const* end() const { return m_entries + m_count; }

    /// A snapshot of other's entries.
    ObjectList(const ObjectList& other) { copyFrom(other); }
    /// Makes this list a snapshot of other's entries; assigning a list to itself changes nothing.
    ObjectList& operator=(const ObjectList& other) {
        if (this != &other) {
            copyFrom(other);
        }
        return *this;
    }

private:
    /// Only the entries in use are copied: snapshots of a small world stay cheap.
    void copyFrom(const ObjectList& other);

    int m_count = 0;
    Object* m_entries[objectListCapacity];
};

} // namespace qv
