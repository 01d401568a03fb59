// qv-autoplay: plays levels without a window and reports how each one ended.
//
//   qv-autoplay [--level N] [--seed S] [--seeds COUNT] [--budget STEPS] [--random] [--menus] [--trace]
//               [--data DIR] [--record FILE]
//
// It reads the game's data from the directory it was built into (--data DIR names another) and
// works in a scratch directory, so its log and best scores do not touch the game's. Every level
// and seed is a fresh start of the engine.
// --random mashes the controls instead of playing; --menus starts on the title screen and picks
// the level from the level list, as a player would; --trace reports every loss of health with
// what stood near the tank just before; --record writes the run (one level, one seed) as a replay
// that `quorvel --verify FILE` plays again.
// The exit code is 0 when every level played by the autopilot was won.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <qv/replay/ReplayFile.h>
#include <qv/world/WorldManager.h>

#include "Autopilot.h"
#include "GameConstants.h"
#include "OutcomeRecorder.h"
#include "RandomPilot.h"
#include "ScratchDirectory.h"
#include "Simulation.h"
#include "player/Tank.h"
#include "replays/RunRecorder.h"

namespace {

// Steps allowed for picking a level from the menus, one key per step.
constexpr int menuBudget = 20;

struct Options {
    // Which pilot, how it starts and what it reports.
    bool random = false;
    bool menus = false;
    bool trace = false;
    std::string data;
    std::string record;
    // What it plays.
    int firstLevel = 1;
    int lastLevel = 3;
    unsigned firstSeed = 1;
    int seedCount = 1;
    int budget = 12000;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--level" && hasValue) {
            options.firstLevel = options.lastLevel = std::atoi(argv[++i]);
        } else if (argument == "--seed" && hasValue) {
            options.firstSeed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (argument == "--seeds" && hasValue) {
            options.seedCount = std::atoi(argv[++i]);
        } else if (argument == "--budget" && hasValue) {
            options.budget = std::atoi(argv[++i]);
        } else if (argument == "--random") {
            options.random = true;
        } else if (argument == "--menus") {
            options.menus = true;
        } else if (argument == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (argument == "--record" && hasValue) {
            options.record = std::filesystem::absolute(argv[++i]).string();
        } else if (argument == "--trace") {
            options.trace = true;
        } else {
            return false;
        }
    }
    const bool oneRun = options.firstLevel == options.lastLevel && options.seedCount == 1;
    return options.firstLevel >= 1 && options.lastLevel <= 3 && options.seedCount > 0 && options.budget > 0 &&
           (options.record.empty() || oneRun);
}

Tank* findTank() {
    for (qv::Object* object : qv::WorldManager::getInstance().objects()) {
        if (object->getTypeName() == tankType) {
            return dynamic_cast<Tank*>(object);
        }
    }
    return nullptr;
}

// What stands within margin cells of the tank's box: the likely cause of a loss of health.
std::string nearTank(const Tank& tank, int margin) {
    qv::Box reach = qv::worldBoxOf(&tank);
    reach.corner.x -= margin;
    reach.corner.y -= margin;
    reach.width += 2 * margin;
    reach.height += 2 * margin;
    std::string names;
    for (const qv::Object* object : qv::WorldManager::getInstance().findOverlapping(reach, &tank)) {
        names += " " + object->getTypeName() + "@" + std::to_string(object->getPosition().x) + "," +
                 std::to_string(object->getPosition().y);
    }
    return names;
}

// Plays one level to its end or the budget; true when it was won.
bool play(int level, unsigned seed, const Options& options) {
    Simulation simulation;
    if (simulation.getStatus() != 0) {
        std::printf("level %d seed %u: the engine did not start\n", level, seed);
        return false;
    }
    Autopilot autopilot;
    RandomPilot random(seed);
    simulation.setPilot(options.random ? static_cast<Pilot*>(&random) : &autopilot);
    simulation.setLevelSeed(seed);
    qv::Replay replay;
    std::unique_ptr<RunRecorder> recorder;
    if (!options.record.empty()) {
        recorder =
            std::make_unique<RunRecorder>([&replay](qv::Replay&& finished) { replay = std::move(finished); });
    }
    if (options.menus) {
        simulation.startGame();
        if (simulation.chooseLevel(level, menuBudget) != 0) {
            std::printf("level %d seed %u: the level list did not start the level\n", level, seed);
            return false;
        }
    } else {
        simulation.startLevel(level, seed);
    }
    int health = healthPerLife;
    int lives = startingLives;
    int steps = 0;
    std::string before;
    while (steps < options.budget && simulation.getOutcome().getReportCount() == 0) {
        const Tank* tank = findTank();
        if (options.trace && tank != nullptr) {
            before = nearTank(*tank, 3);
        }
        simulation.step();
        ++steps;
        tank = findTank();
        if (tank == nullptr) {
            continue;
        }
        if (options.trace && (tank->getHealth() < health || tank->getLives() < lives)) {
            std::printf("  step %5d at (%d,%d): health %d -> %d, lives %d; near before:%s\n", steps,
                        tank->getPosition().x, tank->getPosition().y, health, tank->getHealth(),
                        tank->getLives(), before.c_str());
        }
        health = tank->getHealth();
        lives = tank->getLives();
    }
    if (recorder) {
        recorder->finishUnfinished();
        std::string failure;
        if (!qv::ReplayFile::write(options.record, replay, failure)) {
            std::fprintf(stderr, "qv-autoplay: cannot write %s: %s\n", options.record.c_str(),
                         failure.c_str());
        }
        recorder.reset();
    }
    // One more step lets the world remove the ended level, as the game would.
    simulation.setPilot(nullptr);
    simulation.step();
    const OutcomeRecorder& outcome = simulation.getOutcome();
    const char* verdict =
        outcome.getReportCount() == 0 ? "unfinished" : (outcome.wasCompleted() ? "won" : "lost");
    std::printf("level %d seed %u: %s, score %d, %d steps, lives %d, health %d, most objects %d\n", level,
                seed, verdict, outcome.getScore(), steps, lives, health, simulation.getMaxObjectCount());
    std::fflush(stdout);
    return outcome.getReportCount() == 1 && outcome.wasCompleted();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s [--level 1-3] [--seed S] [--seeds COUNT] [--budget STEPS] [--random] [--menus] "
            "[--trace] [--data DIR] [--record FILE (one level and seed)]\n",
            argv[0]);
        return 2;
    }
    const ScratchDirectory scratch(options.data.empty() ? ScratchDirectory::programDirectory(argv[0])
                                                        : std::filesystem::path(options.data));
    if (!scratch.isReady()) {
        std::fprintf(stderr, "%s: cannot make a scratch directory\n", argv[0]);
        return 2;
    }
    bool allWon = true;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        for (int i = 0; i < options.seedCount; ++i) {
            allWon = play(level, options.firstSeed + static_cast<unsigned>(i), options) && allWon;
        }
    }
    return allWon || options.random ? 0 : 1;
}
