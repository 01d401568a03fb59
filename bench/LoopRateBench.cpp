// The real game loop in a real window: "The United States of America" played by the autopilot
// for a minute of wall-clock time (QV_LOOP_SECONDS sets another length) while the loop sleeps
// away each step's rest of its 33 ms. Reports the steps per second it held against the 30.3 it
// promises. Goal: within 1 %. Slow by design, so not part of the test run:
//   scripts/with-display build/run/LoopRateBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <qv/core/Constants.h>
#include <qv/core/Event.h>
#include <qv/loop/GameManager.h>
#include <qv/world/Object.h>

#include "Autopilot.h"
#include "ScratchBenchmarkMain.h"
#include "Simulation.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double promisedStepsPerSecond = 1000.0 / qv::frameTimeMs;
constexpr int defaultSeconds = 60;
// A step that starts this long after the previous one overran its 33 ms (the loop never catches
// up afterwards).
constexpr double lateMs = qv::frameTimeMs + 2.0;

int runSeconds() {
    const char* const requested = std::getenv("QV_LOOP_SECONDS");
    const int seconds = requested != nullptr ? std::atoi(requested) : 0;
    return seconds > 0 ? seconds : defaultSeconds;
}

// Rides the loop: on each step event it notes the time, lets the autopilot set the controls for
// the next step (the loop reads input before the step event) and ends the run when time is up.
// It joins the world before the level, which removes only what came after it.
class LoopWatch : public qv::Object {
public:
    LoopWatch(Simulation& simulation, Pilot& pilot, double seconds)
        : m_simulation(simulation), m_pilot(pilot), m_seconds(seconds) {
        setTypeName("LoopWatch");
        setCollisionKind(qv::CollisionKind::intangible);
        subscribe(qv::stepEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() != qv::stepEventType) {
            return 0;
        }
        const Clock::time_point now = Clock::now();
        if (m_steps++ == 0) {
            m_first = now;
        } else {
            const double interval = std::chrono::duration<double, std::milli>(now - m_last).count();
            m_longestMs = std::max(m_longestMs, interval);
            m_lateSteps += interval > lateMs ? 1 : 0;
        }
        m_last = now;
        m_pilot.control(m_simulation.getInput());
        if (getElapsedSeconds() >= m_seconds) {
            qv::GameManager::getInstance().setGameOver(true);
        }
        return 1;
    }

    void draw() override {}

    int getSteps() const { return m_steps; }
    // Steps that began more than lateMs after the one before, and the longest such gap.
    int getLateSteps() const { return m_lateSteps; }
    double getLongestMs() const { return m_longestMs; }
    double getElapsedSeconds() const { return std::chrono::duration<double>(m_last - m_first).count(); }

private:
    Simulation& m_simulation;
    Pilot& m_pilot;
    double m_seconds;
    int m_steps = 0;
    int m_lateSteps = 0;
    double m_longestMs = 0.0;
    Clock::time_point m_first;
    Clock::time_point m_last;
};

void holdLoopRate(benchmark::State& state) {
    std::srand(1);
    Simulation simulation(Simulation::Display::window, Simulation::Timing::real);
    if (simulation.getStatus() != 0) {
        state.SkipWithError("no window: run under a display (scripts/with-display)");
        return;
    }
    Autopilot pilot;
    const LoopWatch* const watch = new LoopWatch(simulation, pilot, runSeconds());
    simulation.startLevel(3);
    for (auto _ : state) {
        qv::GameManager::getInstance().run();
        state.SetIterationTime(watch->getElapsedSeconds());
    }
    // Intervals between the first and the last step event.
    const double stepsPerSecond = (watch->getSteps() - 1) / watch->getElapsedSeconds();
    state.counters["steps"] = watch->getSteps();
    state.counters["steps_per_s"] = stepsPerSecond;
    state.counters["x_promised"] = stepsPerSecond / promisedStepsPerSecond;
    state.counters["off_by_pct"] = 100.0 * (stepsPerSecond / promisedStepsPerSecond - 1.0);
    state.counters["late_steps"] = watch->getLateSteps();
    state.counters["longest_ms"] = watch->getLongestMs();
}

BENCHMARK(holdLoopRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return qvbench::runInScratchDirectory(argc, argv);
}
