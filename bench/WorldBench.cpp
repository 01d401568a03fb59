// Cost of one world update (deletions, movement and collision tests) with many moving objects,
// searched through the grid and by the walk over every object, side by side.
//
// Two layouts: "gameWorld" crowds every count into the game's 129 x 91 world, so the crowd grows
// denser with the count and the collisions themselves (events, refusals) grow with its square;
// "sameDensity" gives every count a world of proportional area (5000 objects fill the game's world),
// so each object has the same neighbourhood at every size and only the search can make the cost
// grow faster than the count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include <qv/core/Event.h>
#include <qv/world/Object.h>
#include <qv/world/WorldManager.h>

#include "shell/GameConfiguration.h"

namespace {

const int sizes[] = {100, 1000, 5000};
const char* const layouts[] = {"gameWorld", "sameDensity"};

long collisionDeliveries = 0;

// Drifts down like the game's scenery and comes back in at the top when it leaves the world, so
// that the crowd keeps its density however long the benchmark runs.
class Drifter : public qv::Object {
public:
    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() != qv::outEventType) {
            ++collisionDeliveries;
            return 0;
        }
        setPosition(qv::Position(getPosition().x, 0));
        return 1;
    }
};

// Objects spread over the world, one per cell; every tenth one is blocking, the rest are passable,
// a quarter are fast, so fast and slow crowds keep passing through each other and blocking ones jam.
void populate(int count, const qv::Box& world) {
    for (int i = 0; i < count; ++i) {
        auto* object = new Drifter;
        object->setPosition(qv::Position((i * 7) % world.width, (i * 3) % world.height));
        object->setCollisionKind(i % 10 == 0 ? qv::CollisionKind::blocking : qv::CollisionKind::passable);
        object->setVelocityY(i % 4 == 0 ? 1.0f : 0.2f);
    }
}

// The game's world, or for sameDensity one of the same shape whose area is in proportion to count.
qv::Box worldFor(const std::string& layout, int count) {
    const qv::Box game = qv::WorldManager::getInstance().getWorldBounds();
    if (layout != "sameDensity") {
        return game;
    }
    const double scale = std::sqrt(count / static_cast<double>(qv::objectListCapacity));
    return qv::Box(qv::Position(0, 0), static_cast<int>(std::lround(game.width * scale)),
                   static_cast<int>(std::lround(game.height * scale)));
}

// A fresh world of count objects.
void rebuildWorld(const std::string& layout, int count) {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    world.shutDown();
    configureGraphics();
    world.startUp();
    setUpWorld();
    world.setWorldBounds(worldFor(layout, count));
    populate(count, world.getWorldBounds());
}

// Crowds drift into jams and stacks as they run, so each measured step is one of the first
// stepsPerWorld of a fresh world: both searches, however many steps they manage, see the same worlds.
constexpr int stepsPerWorld = 20;

void worldUpdate(benchmark::State& state, const std::string& layout, qv::CollisionSearch search) {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    const int count = static_cast<int>(state.range(0));
    world.setCollisionSearch(search);
    rebuildWorld(layout, count);
    collisionDeliveries = 0;
    int step = 0;
    for (auto _ : state) {
        if (step++ == stepsPerWorld) {
            state.PauseTiming();
            const long deliveries = collisionDeliveries;
            rebuildWorld(layout, count);
            collisionDeliveries = deliveries;
            step = 1;
            state.ResumeTiming();
        }
        world.update();
    }
    state.counters["objects"] = static_cast<double>(world.getObjectCount());
    state.counters["events"] = static_cast<double>(collisionDeliveries) / static_cast<double>(state.iterations());
    world.shutDown();
    world.setCollisionSearch(qv::CollisionSearch::grid);
}

void registerAll() {
    const std::pair<const char*, qv::CollisionSearch> searches[] = {
        {"allPairs", qv::CollisionSearch::allPairs}, {"grid", qv::CollisionSearch::grid}};
    for (const char* layout : layouts) {
        for (const int size : sizes) {
            for (const auto& [name, search] : searches) {
                const std::string title = std::string("worldUpdate/") + layout + "/" + name;
                benchmark::RegisterBenchmark(title.c_str(), worldUpdate, std::string(layout), search)
                    ->Arg(size)
                    ->MinTime(1.0)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
}

// Prints the usual table, then per size the grid's cost against the walk's, and how the cost grows.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                std::string name = run.benchmark_name();
                name.erase(std::min(name.size(), name.find("/min_time")));
                m_cpuUs[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const std::string layout : layouts) {
            for (const int size : sizes) {
                const double grid = cpuUs(layout, "grid", size);
                const double allPairs = cpuUs(layout, "allPairs", size);
                if (grid > 0.0 && allPairs > 0.0) {
                    std::printf("%-11s %5d objects: grid %9.1f us, all pairs %9.1f us: grid/all pairs %.4f\n",
                                layout.c_str(), size, grid, allPairs, grid / allPairs);
                }
            }
            for (const char* search : {"grid", "allPairs"}) {
                const double small = cpuUs(layout, search, sizes[0]);
                const double large = cpuUs(layout, search, sizes[2]);
                if (small > 0.0 && large > 0.0) {
                    std::printf("%-11s %-8s: %d objects cost %.1fx %d objects (linear: %dx)\n", layout.c_str(),
                                search, sizes[2], large / small, sizes[0], sizes[2] / sizes[0]);
                }
            }
        }
    }

private:
    double cpuUs(const std::string& layout, const std::string& search, int size) const {
        const auto found =
            m_cpuUs.find("worldUpdate/" + layout + "/" + search + "/" + std::to_string(size));
        return found == m_cpuUs.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> m_cpuUs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
