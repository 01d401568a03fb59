/*
 * Keeps the entries in use packed at the front of a fixed array, in order of insertion, with
 * m_count marking their end.
 */
#include <qv/core/ObjectList.h>

#include <algorithm>

namespace qv {

int ObjectList::insert(Object* object) {
    if (isFull()) {
        return -1;
    }
    m_entries[m_count++] = object;
    return 0;
}

void ObjectList::remove(Object* object) {
    Object** const last = m_entries + m_count;
    Object** const found = std::find(m_entries, last, object);
    if (found == last) {
        return;
    }
    // The tail moves down over the gap: removing B from A B C D leaves A C D, and the stale last D
    // falls outside the count.
    std::copy(found + 1, last, found);
    --m_count;
}

bool ObjectList::contains(const Object* object) const {
    return std::find(begin(), end(), object) != end();
}

Object* ObjectList::at(int index) const {
    if (index < 0 || index >= m_count) {
        return nullptr;
    }
    return m_entries[index];
}

void ObjectList::copyFrom(const ObjectList& other) {
    m_count = other.m_count;
    std::copy(other.m_entries, other.m_entries + other.m_count, m_entries);
}

} // namespace qv
