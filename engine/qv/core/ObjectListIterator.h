#pragma once

namespace qv {

class Object;
class ObjectList;

/// Walks a list by index, reading the list's count at every step, so entries appended during the
/// walk are visited too. It refers to the list itself, not to a copy.
class ObjectListIterator {
public:
    /// Starts at the first entry of list, which must outlive the iterator and must not be null.
    explicit ObjectListIterator(const ObjectList* list);

    /// Back to the first entry.
    void reset() { m_index = 0; }
    /// To the next entry; nothing at the end.
    void advance();
    /// Whether every entry has been visited, counting those appended on the way.
    bool atEnd() const;
    /// The entry at the current index, or null at the end.
    Object* current() const;

private:
    const ObjectList* m_list;
    int m_index = 0;
};

} // namespace qv
