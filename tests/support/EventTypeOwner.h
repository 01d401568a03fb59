#pragma once

// Which manager a test expects to own an event type: the one its subscribers are kept by and
// that broadcasts it.

#include <qv/core/Manager.h>

namespace qvtest {

struct EventTypeOwner {
    const char* eventType;
    qv::Manager& (*owner)();
};

// The loop's and the world's managers, as the owner a case names.
qv::Manager& gameManager();
qv::Manager& inputManager();
qv::Manager& worldManager();

} // namespace qvtest
