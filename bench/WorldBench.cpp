// Cost of one world update (deletions, movement and collision tests) with many moving objects,
// searched through the grid and by the walk over every object, side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "Event.h"
#include "Object.h"
#include "WorldManager.h"
#include "shell/GameConfiguration.h"

namespace {

const int sizes[] = {100, 1000, 5000};

// Drifts down like the game's scenery and comes back in at the top when it leaves the world, so
// that the crowd keeps its density however long the benchmark runs.
class Drifter : public qv::Object {
public:
    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() != qv::outEventType) {
            return 0;
        }
        setPosition(qv::Position(getPosition().x, 0));
        return 1;
    }
};

// Objects spread over the world on a grid; every tenth one is blocking, the rest are passable, a
// third are fast, so fast and slow crowds keep passing through each other and blocking ones jam.
void populate(int count) {
    for (int i = 0; i < count; ++i) {
        auto* object = new Drifter;
        object->setPosition(qv::Position((i * 7) % 129, (i * 3) % 91));
        object->setCollisionKind(i % 10 == 0 ? qv::CollisionKind::blocking : qv::CollisionKind::passable);
        object->setVelocityY(i % 3 == 0 ? 1.0f : 0.2f);
    }
}

void worldUpdate(benchmark::State& state, qv::CollisionSearch search) {
    configureGraphics();
    qv::WorldManager& world = qv::WorldManager::getInstance();
    world.startUp();
    setUpWorld();
    world.setCollisionSearch(search);
    populate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.update();
    }
    state.counters["objects"] = static_cast<double>(world.getObjectCount());
    world.shutDown();
    world.setCollisionSearch(qv::CollisionSearch::grid);
}

void registerAll() {
    const std::pair<const char*, qv::CollisionSearch> searches[] = {
        {"allPairs", qv::CollisionSearch::allPairs}, {"grid", qv::CollisionSearch::grid}};
    for (const int size : sizes) {
        for (const auto& [name, search] : searches) {
            benchmark::RegisterBenchmark((std::string("worldUpdate/") + name).c_str(), worldUpdate, search)
                ->Arg(size)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

// Prints the usual table, then per size the grid's cost against the walk's, and how the cost grows.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                m_cpuUs[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const int size : sizes) {
            const double grid = cpuUs("grid", size);
            const double allPairs = cpuUs("allPairs", size);
            if (grid > 0.0 && allPairs > 0.0) {
                std::printf("%5d objects: grid %9.1f us, all pairs %9.1f us: grid/all pairs %.4f\n", size, grid,
                            allPairs, grid / allPairs);
            }
        }
        for (const char* search : {"grid", "allPairs"}) {
            const double small = cpuUs(search, sizes[0]);
            const double large = cpuUs(search, sizes[2]);
            if (small > 0.0 && large > 0.0) {
                std::printf("%-8s: %d objects cost %.1fx %d objects (linear: %dx)\n", search, sizes[2],
                            large / small, sizes[0], sizes[2] / sizes[0]);
            }
        }
    }

private:
    double cpuUs(const std::string& search, int size) const {
        const auto found = m_cpuUs.find("worldUpdate/" + search + "/" + std::to_string(size));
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
