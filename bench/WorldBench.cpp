// Cost of one world update (deletions, movement and collision tests) with many moving objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "Object.h"
#include "WorldManager.h"
#include "shell/GameConfiguration.h"

namespace {

// Objects spread over the world on a grid, each drifting down like the game's scenery; every
// tenth one is blocking, the rest are passable, so the collision test runs for every move.
void populate(int count) {
    for (int i = 0; i < count; ++i) {
        auto* object = new qv::Object;
        object->setPosition(qv::Position((i * 7) % 129, (i * 3) % 91));
        object->setCollisionKind(i % 10 == 0 ? qv::CollisionKind::blocking : qv::CollisionKind::passable);
        object->setVelocityY(i % 2 == 0 ? 0.2f : 1.0f);
    }
}

void worldUpdate(benchmark::State& state) {
    configureGraphics();
    qv::WorldManager& world = qv::WorldManager::getInstance();
    world.startUp();
    setUpWorld();
    populate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.update();
    }
    state.counters["objects"] = static_cast<double>(world.getObjectCount());
    world.shutDown();
}

BENCHMARK(worldUpdate)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
