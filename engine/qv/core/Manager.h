#pragma once

#include <string>

#include <qv/core/Constants.h>
#include <qv/core/ObjectList.h>

namespace qv {

class Event;
class EventAudience;
class Object;

/// Base of the engine's single-instance managers. Each carries an interest table: an event type is
/// broadcast by a manager once some object has subscribed to it there, and then it reaches every
/// object in the world, subscribed or not.
class Manager {
public:
    Manager();
    virtual ~Manager();

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    /// Whether objects may subscribe to eventType through this manager.
    virtual bool isValid(const std::string& eventType) const;
    /// Starts the manager: 0 when it is ready (isStarted then true), -1 with the reason in getStartFailure
    /// otherwise. A derived manager starts its base first.
    virtual int startUp();
    /// Stops the manager (isStarted then false); calling it when not started does nothing harmful.
    virtual void shutDown();

    /// The manager's name for the log ("LogManager", "WorldManager").
    const std::string& getTypeName() const { return m_typeName; }
    /// Set by each derived manager in its constructor.
    void setTypeName(const std::string& typeName) { m_typeName = typeName; }
    /// Whether startUp succeeded and shutDown has not run since.
    bool isStarted() const { return m_started; }
    /// Why the last startUp failed, in a few words for a person ("no X display at \":99\""); empty
    /// when it did not fail.
    const std::string& getStartFailure() const { return m_startFailure; }

    /// 0 when recorded (or the type is already open), -1 when the table is full or the type invalid.
    int addSubscriber(Object* object, const std::string& eventType);
    /// 0 when the type was in the table, -1 otherwise.
    int removeSubscriber(Object* object, const std::string& eventType);
    /// Delivers the event to every object of the audience (the world) when its type is open here;
    /// returns the number of handleEvent calls made, 0 while no audience is set.
    int broadcastEvent(const Event& event);

    /// The one audience every manager broadcasts to; not owned, null for none. The world sets itself
    /// when it is created and clears it when it is destroyed.
    static void setAudience(EventAudience* audience);
    /// The audience set last; null for none.
    static EventAudience* getAudience();

    /// Inspection of the interest table.
    int getEventTypeCount() const { return m_eventTypeCount; }
    /// The objects subscribed to eventType here; null when the type is not open.
    const ObjectList* subscribersOf(const std::string& eventType) const;

protected:
    /// For a derived manager's startUp and shutDown.
    void setStarted(bool started) { m_started = started; }
    /// For a derived manager's startUp, before it returns -1.
    void setStartFailure(const std::string& reason) { m_startFailure = reason; }

private:
    int findEventType(const std::string& eventType) const;
    void removeEventType(int index);

    std::string m_typeName = "Manager";
    int m_eventTypeCount = 0;
    std::string m_eventTypes[maxEventTypes];
    ObjectList m_subscribers[maxEventTypes];
    bool m_started = false;
    std::string m_startFailure;
};

} // namespace qv
