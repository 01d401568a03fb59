/*
 * Keeps a table of open event types, each paired with the objects subscribed to it, and passes an
 * event on only while its type is in that table. The first subscription opens a type; removing the
 * last subscriber closes it. The audience is one pointer shared by all managers, so the subscriber
 * lists decide whether an event goes out, not who receives it.
 */
#include <qv/core/Manager.h>

#include <qv/core/Event.h>
#include <qv/core/EventAudience.h>

namespace qv {

namespace {
EventAudience* theAudience = nullptr;
}

void Manager::setAudience(EventAudience* audience) {
    theAudience = audience;
}

EventAudience* Manager::getAudience() {
    return theAudience;
}

Manager::Manager() = default;

Manager::~Manager() = default;

bool Manager::isValid(const std::string&) const {
    return false;
}

int Manager::startUp() {
    m_started = true;
    return 0;
}

void Manager::shutDown() {
    m_started = false;
}

int Manager::findEventType(const std::string& eventType) const {
    for (int i = 0; i < m_eventTypeCount; ++i) {
        if (m_eventTypes[i] == eventType) {
            return i;
        }
    }
    return -1;
}

int Manager::addSubscriber(Object* object, const std::string& eventType) {
    const int index = findEventType(eventType);
    if (index >= 0) {
        // A full list quietly drops the record: the type stays open, which is all delivery needs.
        m_subscribers[index].insert(object);
        return 0;
    }
    // Validity is asked only for a type that is not open yet. The base isValid refuses everything,
    // so a manager that does not override it never opens a type.
    if (m_eventTypeCount >= maxEventTypes || !isValid(eventType)) {
        return -1;
    }
    m_eventTypes[m_eventTypeCount] = eventType;
    m_subscribers[m_eventTypeCount].clear();
    m_subscribers[m_eventTypeCount].insert(object);
    ++m_eventTypeCount;
    return 0;
}

int Manager::removeSubscriber(Object* object, const std::string& eventType) {
    const int index = findEventType(eventType);
    if (index < 0) {
        return -1;
    }
    m_subscribers[index].remove(object);
    if (m_subscribers[index].isEmpty()) {
        removeEventType(index);
    }
    return 0;
}

void Manager::removeEventType(int index) {
    // Keeps both arrays parallel and free of gaps: with 4 types and index 1, slots 2 and 3 move to
    // 1 and 2, then slot 3 is cleared.
    for (int i = index; i + 1 < m_eventTypeCount; ++i) {
        m_eventTypes[i] = m_eventTypes[i + 1];
        m_subscribers[i] = m_subscribers[i + 1];
    }
    --m_eventTypeCount;
    m_eventTypes[m_eventTypeCount].clear();
    m_subscribers[m_eventTypeCount].clear();
}

const ObjectList* Manager::subscribersOf(const std::string& eventType) const {
    const int index = findEventType(eventType);
    return index < 0 ? nullptr : &m_subscribers[index];
}

int Manager::broadcastEvent(const Event& event) {
    if (findEventType(event.getTypeName()) < 0 || theAudience == nullptr) {
        return 0;
    }
    return theAudience->deliverToAll(event);
}

} // namespace qv
