#pragma once

#include <cstdint>

#include <SFML/Graphics/Color.hpp>

#include <qv/loop/InstantClock.h>

#include "PilotInput.h"
#include "shell/GameController.h"

class Level;
class OutcomeRecorder;
class Pilot;

// The real engine and game, set up as the program sets them up (grid, world, view, the game's
// data from the working directory) but driven by a pilot instead of a person. Without a window
// the loop runs as fast as the CPU allows; with the same std::srand seed and the same pilot, two
// runs play exactly the same game.
//
//   Simulation simulation;
//   Autopilot pilot;
//   simulation.setPilot(&pilot);
//   simulation.startLevel(1);
//   simulation.runUntilLevelEnds(10000);
//
// Tests also place the game's objects into it themselves and step it with runSteps; they may leave
// the game's data out to see how the objects cope without it.
//
// Only one simulation may exist at a time: the engine's managers are single instances.
class Simulation {
public:
    enum class Display { none, window };
    enum class Timing { instant, real };
    enum class GameData { load, skip };

    explicit Simulation(Display display = Display::none, Timing timing = Timing::instant,
                        GameData data = GameData::load);
    explicit Simulation(GameData data) : Simulation(Display::none, Timing::instant, data) {}
    ~Simulation();

    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // 0 when the engine started, -1 when it did not (no display for a window, say).
    int getStatus() const { return m_status; }

    // The pilot is not owned; null leaves every key and the button up.
    void setPilot(Pilot* pilot);
    PilotInput& getInput() { return m_input; }

    // Builds level 1, 2 or 3 as the level list does; null for any other number. The game's
    // randomness goes on from wherever std::srand left it.
    Level* startLevel(int number);
    // The same from seed, as the game starts a level (LevelRun): std::srand(seed) first, and a
    // recorder (RunRecorder) hears of it.
    Level* startLevel(int number, std::uint32_t seed);
    // The seed the level list's levels start from (LevelRun::drawSeed) while this simulation
    // runs; 1 until set, so that a run through the menus plays the same game every time.
    void setLevelSeed(std::uint32_t seed) { m_levelSeed = seed; }
    // Builds the title screen, as the program does.
    GameController* startGame();
    GameController* getController() const { return m_controller; }
    // From the menus of startGame's title screen into level 1, 2 or 3 with W, S and Enter, one key
    // per step: 0 once the level runs, -1 when it did not within budget steps.
    int chooseLevel(int number, int budget);

    // One loop step: the pilot sets the controls, then input, step event, world update, drawing.
    void step();
    void runSteps(int count);
    // Steps until a level reports its end or budget steps have run; returns the steps run. Only
    // levels begun through startLevel or startGame are heard.
    int runUntilLevelEnds(int budget);

    // What the levels reported; only after startLevel or startGame while getStatus() is 0.
    const OutcomeRecorder& getOutcome() const { return *m_outcome; }
    void clearOutcome();

    int getStepsRun() const { return m_stepsRun; }
    int getObjectCount() const;
    // The most objects the world held after any step since the last reset.
    int getMaxObjectCount() const { return m_maxObjectCount; }
    void resetMaxObjectCount() { m_maxObjectCount = getObjectCount(); }

private:
    void recordOutcome();
    void runStep();
    void pressMenuKeyFor(int level);

    qv::InstantClock m_clock;
    PilotInput m_input;
    Pilot* m_pilot = nullptr;
    OutcomeRecorder* m_outcome = nullptr;
    GameController* m_controller = nullptr;
    bool m_wasHeadless = false;
    sf::Color m_formerBackground;
    int m_status = -1;
    int m_stepsRun = 0;
    int m_maxObjectCount = 0;
    std::uint32_t m_levelSeed = 1;
};
