// A program that uses the installed engine without a window: an object joins the world, hears an
// event of its own kind, and its subscription to the step reaches the game loop's manager. Prints
// what went wrong and exits 1, or exits 0.
#include <cstdio>

#include <qv/Engine.h>

namespace {

constexpr const char* pingEventType = "consumer::ping";

class Listener : public qv::Object {
public:
    Listener() { setTypeName("Listener"); }
    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() != pingEventType) {
            return 0;
        }
        ++m_heard;
        return 1;
    }
    int heard() const { return m_heard; }

private:
    int m_heard = 0;
};

bool check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "engine-consumer: %s\n", what);
    }
    return condition;
}

} // namespace

int main() {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    Listener* const listener = new Listener;
    bool ok = check(listener->subscribe(pingEventType) == 0, "the world refused an event type of the game's");
    qv::Event ping;
    ping.setTypeName(pingEventType);
    ok = check(world.broadcastEvent(ping) == 1 && listener->heard() == 1,
               "the event did not reach the object") &&
         ok;
    ok = check(listener->subscribe(qv::stepEventType) == 0, "the step could not be subscribed to") && ok;
    const qv::ObjectList* stepping = qv::GameManager::getInstance().subscribersOf(qv::stepEventType);
    ok = check(stepping != nullptr && stepping->contains(listener),
               "the step subscription missed the game loop") &&
         ok;
    world.shutDown();
    ok = check(world.getObjectCount() == 0, "the world kept an object after shutting down") && ok;
    return ok ? 0 : 1;
}
