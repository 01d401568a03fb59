// What a step of the real loop costs against presenting a frame: the game on its title screen
// and in level 3 played by the autopilot, against a bare window of the same size that only takes
// its events, clears and presents at the same 30 steps a second. The world hears the pilot's
// hands, so every run plays the same, while the display's devices are read every step through the
// game's real input source (the focus asked only when it moved); "level_per_key" reads them key by key
// and button by button through the window library, as the input was read before. Per step: the
// process's processor time (all its threads), the X requests it sends on every display connection
// it opens (counted at Xlib by the connections' serial numbers, without slowing anything) and the
// display server's processor time. The pilot stands in for a player, whose thinking costs the game
// nothing: its processor time, taken on its own thread around each of its turns, is reported apart
// (pilot_ms_per_step) and left out of the level's. Each run is a process of its own; the scenes run in turn,
// round after round, so that a busy machine weighs on all of them alike, and the ratios per round
// and their medians close the output. Goals: a level at most 2 times the bare window, the title
// screen at most a level, at most 8 X requests a step. Slow by design (QV_COST_SECONDS a run, 8
// by default; QV_COST_ROUNDS, 3):
//   scripts/with-display build/run/LoopCostBench
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <qv/core/Constants.h>
#include <qv/core/Event.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/WindowInputSource.h>
#include <qv/world/Object.h>

#include "Autopilot.h"
#include "PilotInput.h"
#include "ScratchBenchmarkMain.h"
#include "ScratchDirectory.h"
#include "Simulation.h"

#include <dlfcn.h>

// Last: its macros (None, Status...) would break the C++ headers above.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

// Steps left out at the start of each run: the first frames compile shaders and fill caches.
constexpr int warmUpSteps = 30;

int fromEnvironment(const char* name, int otherwise) {
    const char* const text = std::getenv(name);
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? value : otherwise;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// ---- X requests, counted on every connection the process opens -------------------------------

struct Connection {
    Display* display;
    unsigned long firstSerial;
};

std::vector<Connection> s_connections;
unsigned long s_requestsOfClosed = 0;
unsigned long s_syncsOfOurs = 0;

// Requests sent on a connection so far. The sync makes Xlib's serial catch up with requests
// sent through XCB (the GL driver presents that way); the sync itself is taken off afterwards.
unsigned long sentOn(const Connection& connection) {
    XSync(connection.display, False);
    ++s_syncsOfOurs;
    return XNextRequest(connection.display) - connection.firstSerial;
}

unsigned long requestsSent() {
    unsigned long sent = s_requestsOfClosed;
    for (const Connection& connection : s_connections) {
        sent += sentOn(connection);
    }
    return sent - s_syncsOfOurs;
}

template <typename Function> Function xlib(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// ---- The display server's processor time ------------------------------------------------------

// The process of the Xvfb that serves $DISPLAY; 0 when there is none to be found.
long findServer() {
    const char* const display = std::getenv("DISPLAY");
    if (display == nullptr) {
        return 0;
    }
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::string arguments((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> words;
        std::stringstream split(arguments);
        for (std::string word; std::getline(split, word, '\0');) {
            words.push_back(word);
        }
        if (!words.empty() && words[0].find("Xvfb") != std::string::npos &&
            std::find(words.begin(), words.end(), std::string(display)) != words.end()) {
            return std::atol(name.c_str());
        }
    }
    return 0;
}

double serverCpuMs(long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::stringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 1; index <= 13 && fields >> field; ++index) {
        if (index >= 12) {
            ticks += std::atof(field.c_str());
        }
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// ---- One run's measure ------------------------------------------------------------------------

struct Cost {
    /// The game's: the process's processor time less the pilot's.
    double cpuMs = 0.0;
    double pilotMs = 0.0;
    double serverMs = 0.0;
    double requests = 0.0;
    double seconds = 0.0;
    int steps = 0;
};

class Meter {
public:
    explicit Meter(long server) : m_server(server) {}

    void start() {
        m_cpu = processCpuMs();
        m_serverCpu = m_server != 0 ? serverCpuMs(m_server) : 0.0;
        m_requests = requestsSent();
        m_pilotCpu = 0.0;
        m_start = Clock::now();
    }

    void addPilotTime(double ms) { m_pilotCpu += ms; }

    Cost stop(int steps) const {
        Cost cost;
        cost.steps = steps;
        cost.seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        cost.requests = static_cast<double>(requestsSent() - m_requests) / steps;
        cost.pilotMs = m_pilotCpu / steps;
        cost.cpuMs = (processCpuMs() - m_cpu) / steps - cost.pilotMs;
        cost.serverMs = m_server != 0 ? (serverCpuMs(m_server) - m_serverCpu) / steps : 0.0;
        return cost;
    }

private:
    long m_server;
    double m_cpu = 0.0;
    double m_serverCpu = 0.0;
    double m_pilotCpu = 0.0;
    unsigned long m_requests = 0;
    Clock::time_point m_start;
};

// Rides the game's loop: starts the meter after the warm-up and ends the loop after `steps`.
class StepMeter : public qv::Object {
public:
    StepMeter(Meter& meter, int steps, Pilot* pilot, PilotInput& hands)
        : m_meter(meter), m_steps(steps), m_pilot(pilot), m_hands(hands) {
        setTypeName("StepMeter");
        setCollisionKind(qv::CollisionKind::intangible);
        subscribe(qv::stepEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() != qv::stepEventType) {
            return 0;
        }
        ++m_seen;
        // The loop reads input before the step event: the controls set now act next step.
        if (m_pilot != nullptr) {
            const double before = threadCpuMs();
            m_pilot->control(m_hands);
            m_meter.addPilotTime(threadCpuMs() - before);
        }
        if (m_seen == warmUpSteps) {
            m_meter.start();
        } else if (m_seen == warmUpSteps + m_steps) {
            m_cost = m_meter.stop(m_steps);
            qv::GameManager::getInstance().setGameOver(true);
        }
        return 1;
    }

    void draw() override {}

    const Cost& getCost() const { return m_cost; }

private:
    Meter& m_meter;
    int m_steps;
    Pilot* m_pilot;
    PilotInput& m_hands;
    int m_seen = 0;
    Cost m_cost;
};

// The pilot's hands make what the world hears, so that a level is played the same in every run,
// while the display's devices are read every step as the game's real source reads them: the whole
// keyboard and the pointer once each (or, for the comparison, key by key and button by button
// through the window library, as the input was read before) and the focus.
class ReadingPilotInput : public qv::InputSource {
public:
    ReadingPilotInput(PilotInput& hands, bool perKey) : m_hands(hands), m_perKey(perKey) {}

    bool pollEvent(sf::Event& event) override { return m_hands.pollEvent(event); }

    qv::HeldKeys readHeldKeys() override {
        if (m_perKey) {
            for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
                sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
            }
        } else {
            m_devices.readHeldKeys();
        }
        return m_hands.readHeldKeys();
    }

    qv::PointerState readPointer() override {
        if (m_perKey) {
            bool anyDown = false;
            for (int button = 0; button < sf::Mouse::ButtonCount; ++button) {
                anyDown |= sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
            }
            if (anyDown) {
                sf::Mouse::getPosition(*qv::GraphicsManager::getInstance().getWindow());
            }
        } else {
            m_devices.readPointer();
        }
        return m_hands.readPointer();
    }

    bool hasFocus() override {
        m_devices.hasFocus();
        return m_hands.hasFocus();
    }

private:
    PilotInput& m_hands;
    bool m_perKey;
    qv::WindowInputSource m_devices;
};

enum class Scene { title, level, levelPerKey, bare };

const char* const sceneNames[] = {"title", "level", "level_per_key", "bare"};
constexpr int sceneCount = 4;
std::vector<std::vector<Cost>> s_costs(sceneCount);
sf::Vector2u s_windowSize(497, 915);

int measuredSteps() {
    return fromEnvironment("QV_COST_SECONDS", 8) * 1000 / qv::frameTimeMs;
}

// The scene's cost, or steps 0 and a reason in `problem`.
Cost runGame(Scene scene, std::string& problem) {
    Simulation simulation(Simulation::Display::window, Simulation::Timing::real);
    if (simulation.getStatus() != 0) {
        problem = "no window: run under a display (scripts/with-display)";
        return Cost();
    }
    Autopilot pilot;
    ReadingPilotInput input(simulation.getInput(), scene == Scene::levelPerKey);
    qv::InputManager::getInstance().setInputSource(&input);
    s_windowSize = qv::GraphicsManager::getInstance().getWindow()->getSize();
    Meter meter(findServer());
    const StepMeter* const stepMeter = new StepMeter(
        meter, measuredSteps(), scene == Scene::title ? nullptr : &pilot, simulation.getInput());
    if (scene == Scene::title) {
        simulation.startGame();
    } else {
        simulation.startLevel(3);
    }
    qv::GameManager::getInstance().run();
    const Cost cost = stepMeter->getCost();
    qv::InputManager::getInstance().setInputSource(&simulation.getInput());
    return cost;
}

Cost runBareWindow() {
    unsigned width = 0;
    unsigned height = 0;
    const char* const size = std::getenv("QV_COST_SIZE");
    if (size != nullptr && std::sscanf(size, "%ux%u", &width, &height) == 2 && width > 0 && height > 0) {
        s_windowSize = sf::Vector2u(width, height);
    }
    sf::RenderWindow window(sf::VideoMode(s_windowSize.x, s_windowSize.y), "Bare window");
    Meter meter(findServer());
    const int steps = measuredSteps();
    const auto stepTime = std::chrono::milliseconds(qv::frameTimeMs);
    Clock::time_point next = Clock::now();
    for (int step = 1; step <= warmUpSteps + steps; ++step) {
        if (step == warmUpSteps) {
            meter.start();
        }
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        window.clear();
        window.display();
        next += stepTime;
        std::this_thread::sleep_until(next);
    }
    return meter.stop(steps);
}

// Each scene runs in a process of its own, started afresh from this program, as the game and a
// bare window would be: one process never carries another's windows, threads or caches.
constexpr const char* sceneVariable = "QV_COST_SCENE";

int runSceneHere(const char* name) {
    std::string problem = "no scene named " + std::string(name);
    Cost cost;
    for (const Scene scene : {Scene::title, Scene::level, Scene::levelPerKey, Scene::bare}) {
        if (std::string(name) == sceneNames[static_cast<int>(scene)]) {
            problem.clear();
            cost = scene == Scene::bare ? runBareWindow() : runGame(scene, problem);
        }
    }
    if (cost.steps == 0) {
        std::printf("problem %s\n", problem.c_str());
        return 1;
    }
    std::printf("cost %.6f %.6f %.6f %.6f %d %u %u %.6f\n", cost.cpuMs, cost.serverMs, cost.requests,
                cost.seconds, cost.steps, s_windowSize.x, s_windowSize.y, cost.pilotMs);
    return 0;
}

void measure(benchmark::State& state, Scene scene) {
    // The bare window takes the size the game's window last had.
    const std::string command = std::string(sceneVariable) + "=" + sceneNames[static_cast<int>(scene)] +
                                " QV_COST_SIZE=" + std::to_string(s_windowSize.x) + "x" +
                                std::to_string(s_windowSize.y) + " '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() + "' 2>/dev/null";
    Cost cost;
    std::string problem = "the scene's process said nothing";
    for (auto _ : state) {
        FILE* const child = popen(command.c_str(), "r");
        char line[512];
        while (child != nullptr && std::fgets(line, sizeof line, child) != nullptr) {
            unsigned width = 0;
            unsigned height = 0;
            if (std::sscanf(line, "cost %lf %lf %lf %lf %d %u %u %lf", &cost.cpuMs, &cost.serverMs,
                            &cost.requests, &cost.seconds, &cost.steps, &width, &height, &cost.pilotMs) == 8) {
                s_windowSize = sf::Vector2u(width, height);
                problem.clear();
            } else if (std::string(line).rfind("problem ", 0) == 0) {
                problem = line + 8;
            }
        }
        if (child != nullptr) {
            pclose(child);
        }
        state.SetIterationTime(cost.seconds > 0.0 ? cost.seconds : 1.0);
    }
    if (cost.steps == 0) {
        state.SkipWithError(problem.c_str());
        return;
    }
    s_costs[static_cast<int>(scene)].push_back(cost);
    state.counters["cpu_ms_per_step"] = cost.cpuMs;
    state.counters["pilot_ms_per_step"] = cost.pilotMs;
    state.counters["x_requests_per_step"] = cost.requests;
    state.counters["server_ms_per_step"] = cost.serverMs;
    state.counters["steps_per_s"] = cost.steps / cost.seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void printRatios() {
    const std::vector<Cost>& title = s_costs[static_cast<int>(Scene::title)];
    const std::vector<Cost>& level = s_costs[static_cast<int>(Scene::level)];
    const std::vector<Cost>& perKey = s_costs[static_cast<int>(Scene::levelPerKey)];
    const std::vector<Cost>& bare = s_costs[static_cast<int>(Scene::bare)];
    const std::size_t rounds = std::min({title.size(), level.size(), perKey.size(), bare.size()});
    std::vector<double> ratios[4];
    std::printf("\nround  level/bare  title/bare  title/level  per_key/bare   (processor time a step, the pilot's left out)\n");
    for (std::size_t round = 0; round < rounds; ++round) {
        ratios[0].push_back(level[round].cpuMs / bare[round].cpuMs);
        ratios[1].push_back(title[round].cpuMs / bare[round].cpuMs);
        ratios[2].push_back(title[round].cpuMs / level[round].cpuMs);
        ratios[3].push_back(perKey[round].cpuMs / bare[round].cpuMs);
        std::printf("%5zu  %10.2f  %10.2f  %11.2f  %12.2f\n", round + 1, ratios[0].back(), ratios[1].back(),
                    ratios[2].back(), ratios[3].back());
    }
    std::printf("median %9.2f  %10.2f  %11.2f  %12.2f   goals: level/bare <= 2, title/level <= 1\n",
                median(ratios[0]), median(ratios[1]), median(ratios[2]), median(ratios[3]));
    for (int scene = 0; scene < sceneCount; ++scene) {
        std::vector<double> requests;
        for (const Cost& cost : s_costs[static_cast<std::size_t>(scene)]) {
            requests.push_back(cost.requests);
        }
        std::printf("%-13s X requests a step (median): %.1f\n", sceneNames[scene], median(requests));
    }
    double load[3] = {};
    if (getloadavg(load, 3) == 3) {
        std::printf("load average at the end: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    }
}

} // namespace

// Defined in the program, these take Xlib's calls from every library it loads (the dynamic linker
// looks in the program first), so that each connection's requests can be counted.
extern "C" {

Display* XOpenDisplay(_Xconst char* name) {
    using Function = Display* (*)(_Xconst char*);
    static const Function real = xlib<Function>("XOpenDisplay");
    Display* const display = real(name);
    if (display != nullptr) {
        s_connections.push_back({display, XNextRequest(display)});
    }
    return display;
}

int XCloseDisplay(Display* display) {
    using Function = int (*)(Display*);
    static const Function real = xlib<Function>("XCloseDisplay");
    for (auto connection = s_connections.begin(); connection != s_connections.end(); ++connection) {
        if (connection->display == display) {
            s_requestsOfClosed += sentOn(*connection);
            s_connections.erase(connection);
            break;
        }
    }
    return real(display);
}

} // extern "C"

int main(int argc, char** argv) {
    if (const char* const scene = std::getenv(sceneVariable)) {
        const ScratchDirectory scratch(ScratchDirectory::programDirectory(argv[0]));
        return runSceneHere(scene);
    }
    const int rounds = fromEnvironment("QV_COST_ROUNDS", 3);
    for (int round = 1; round <= rounds; ++round) {
        for (const Scene scene : {Scene::title, Scene::level, Scene::levelPerKey, Scene::bare}) {
            const std::string name =
                std::string(sceneNames[static_cast<int>(scene)]) + "/" + std::to_string(round);
            benchmark::RegisterBenchmark(name.c_str(), measure, scene)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
    }
    const int status = qvbench::runInScratchDirectory(argc, argv);
    printRatios();
    return status;
}
