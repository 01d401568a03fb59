#pragma once

#include <string>

#include <qv/core/Constants.h>

namespace qv {

/// A small value handed to Object::handleEvent. Events live on the sender's stack for the length of
/// one delivery; handlers must not keep pointers to them.
class Event {
public:
    Event();
    virtual ~Event();

    /// The type objects subscribe to; a derived event sets its own, Event alone is undefinedEventType.
    const std::string& getTypeName() const { return m_typeName; }
    /// Sets the type the event is delivered as.
    void setTypeName(const std::string& typeName) { m_typeName = typeName; }

private:
    std::string m_typeName = undefinedEventType;
};

} // namespace qv
