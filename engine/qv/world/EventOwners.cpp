#include <qv/world/EventOwners.h>

#include <qv/world/WorldManager.h>

namespace qv {

namespace {

struct Claim {
    const char* eventType;
    Manager& (*owner)();
};

// A handful of types at most; kept in a function so that claims made by static initializers of
// other files find it built.
struct Claims {
    static constexpr int capacity = 16;
    Claim entries[capacity] = {};
    int count = 0;
};

Claims& claims() {
    static Claims table;
    return table;
}

} // namespace

bool EventOwners::claim(const char* eventType, Manager& (*owner)()) {
    if (eventType == nullptr || *eventType == '\0' || owner == nullptr) {
        return false;
    }
    Claims& table = claims();
    for (int i = 0; i < table.count; ++i) {
        if (std::string(table.entries[i].eventType) == eventType) {
            table.entries[i].owner = owner;
            return true;
        }
    }
    if (table.count >= Claims::capacity) {
        return false;
    }
    table.entries[table.count++] = Claim{eventType, owner};
    return true;
}

Manager& EventOwners::ownerOf(const std::string& eventType) {
    const Claims& table = claims();
    for (int i = 0; i < table.count; ++i) {
        if (eventType == table.entries[i].eventType) {
            return table.entries[i].owner();
        }
    }
    return WorldManager::getInstance();
}

} // namespace qv
