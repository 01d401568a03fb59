#pragma once

namespace qv {

class Object;
class ObjectList;

// Walks a list by index, reading the list's count at every step, so entries appended during the
// walk are visited too. It refers to the list itself, not to a copy.
class ObjectListIterator {
public:
    explicit ObjectListIterator(const ObjectList* list);

    void reset() { m_index = 0; }
    void advance();
    bool atEnd() const;
    // The entry at the current index, or null at the end.
    Object* current() const;

private:
    const ObjectList* m_list;
    int m_index = 0;
};

} // namespace qv
