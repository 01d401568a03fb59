/*
 * Steps an index through a list it only points to, asking the list for its count each time instead
 * of remembering an end.
 */
#include <qv/core/ObjectListIterator.h>

#include <qv/core/ObjectList.h>

namespace qv {

ObjectListIterator::ObjectListIterator(const ObjectList* list) : m_list(list) {}

void ObjectListIterator::advance() {
    if (m_index < m_list->getCount()) {
        ++m_index;
    }
}

bool ObjectListIterator::atEnd() const {
    return m_index >= m_list->getCount();
}

Object* ObjectListIterator::current() const {
    return m_list->at(m_index);
}

} // namespace qv
