/*
 * Drives the menu controller as a player would: key taps go in through a fake input source, a
 * simulated game is stepped, and the tests read back screen, cursor, best scores, notes, sounds,
 * log and score file. The fixture makes a controller for each of its tests, and the tests use its
 * helpers to go from the main menu through the level list into a level and out again. Levels are
 * mostly ended by broadcast events, not by play. The engine's managers are singletons and the
 * score file lies on disk, so state can outlast a step, a round or a test and is reset where that
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <qv/files/FileLock.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/EventView.h>
#include <qv/world/WorldManager.h>

#include "BossPlay.h"
#include "FakeInputSource.h"
#include "GameConstants.h"
#include "GameProcess.h"
#include "LogLines.h"
#include "Simulation.h"
#include "SoundLog.h"
#include "WorldQueries.h"
#include "bosses/Tuvane.h"
#include "events/EventLevelComplete.h"
#include "events/EventLevelFailed.h"
#include "levels/Level.h"
#include "opponents/Egg.h"
#include "player/Tank.h"
#include "shell/GameController.h"

namespace {

using Keys = std::vector<sf::Keyboard::Key>;
constexpr sf::Keyboard::Key W = sf::Keyboard::W;
constexpr sf::Keyboard::Key S = sf::Keyboard::S;
constexpr sf::Keyboard::Key Enter = sf::Keyboard::Return;
constexpr sf::Keyboard::Key Up = sf::Keyboard::Up;
constexpr sf::Keyboard::Key Down = sf::Keyboard::Down;

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before the controller is made, because its constructor reads the best
        // scores from this file. A record left by an earlier test would change the bests and the
        // "new best" notes expected here.
        std::filesystem::remove(GameInfo::defaultFileName);
        input.install();
        controller = new GameController;
    }

    // Each key is pressed and released within its own step.
    void type(const Keys& keys) {
        for (sf::Keyboard::Key key : keys) {
            // Stepping after each tap makes the keys act in order, each on the state left by the
            // one before: with {S, Enter} the cursor is already on row 1 when Enter arrives, so
            // the help screen opens and not the level list.
            input.tapKey(key);
            game.runSteps(1);
        }
    }

    // Looks through the world's objects by dynamic type and returns the first Level, or null when
    // there is none. Fetch the pointer again after steps that may end the level, since the world
    // deletes the old one.
    Level* runningLevel() const {
        for (qv::Object* object : qv::WorldManager::getInstance().objects()) {
            if (auto* level = dynamic_cast<Level*>(object)) {
                return level;
            }
        }
        return nullptr;
    }

    // Plays the running level to its end with the given score.
    void finishLevel(bool won, int score) {
        qv::WorldManager& world = qv::WorldManager::getInstance();
        // The score goes out before the outcome, so it is in place when the end of the level is
        // handled. The value sent is the level's result: 120 here is later expected as a best
        // score of 120.
        world.broadcastEvent(qv::EventView(scoreLabel, score, false));
        if (won) {
            world.broadcastEvent(EventLevelComplete());
        } else {
            world.broadcastEvent(EventLevelFailed());
        }
        // The callers rely on these two steps: after them they expect the level list on screen and
        // the level gone from the world.
        game.runSteps(2);
    }

    // Members are constructed in this order and destroyed in reverse, so the simulation exists
    // before the input source and outlives it.
    Simulation game;
    qvtest::FakeInputSource input;
    GameController* controller = nullptr;
};

// A key sequence typed from the main menu, with the screen, cursor and game-over flag expected
// after its last key.
struct MenuCase {
    const char* name;
    Keys keys;
    MenuScreen screen;
    int cursor;
    bool gameOver;
};

TEST_F(GameControllerTest, MenuKeySequences) {
    // The cursor starts at 0 and stops at both ends, at row 2 in the main menu and row 3 in the
    // level list. In back_from_list, Enter opens the list, four S give 1, 2, 3, 3, and Enter on
    // row 3 goes back with the cursor at 0. Help keeps the cursor at 1 while it shows.
    const MenuCase cases[] = {
        {"quit", {S, S, Enter}, mainMenu, 2, true},
        {"help", {S, Enter}, howToPlay, 1, false},
        {"help_and_back", {S, Enter, Enter}, mainMenu, 0, false},
        {"level_list", {Enter}, levelSelect, 0, false},
        {"clamped_at_top", {W, W}, mainMenu, 0, false},
        {"clamped_at_bottom", {S, S, S, S, S}, mainMenu, 2, false},
        {"list_clamped_on_back", {Enter, S, S, S, S}, levelSelect, 3, false},
        {"back_from_list", {Enter, S, S, S, S, Enter}, mainMenu, 0, false},
        {"help_ignores_cursor_keys", {S, Enter, S, W, S}, howToPlay, 1, false},
        {"arrows_move_the_cursor", {Down, Down, Up, Enter}, howToPlay, 1, false},
        {"arrows_in_the_list", {Enter, Down, Down, Down, Down, Up}, levelSelect, 2, false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one controller and one manager, and the quit case leaves the game-over
        // flag set. Flag and screen are therefore put back before the keys are typed, and the
        // sequences count on the cursor starting at 0.
        qv::GameManager::getInstance().setGameOver(false);
        controller->switchScreen(mainMenu);
        type(c.keys);
        EXPECT_EQ(controller->getScreen(), c.screen);
        EXPECT_EQ(controller->getCursor(), c.cursor);
        EXPECT_EQ(qv::GameManager::getInstance().isGameOver(), c.gameOver);
    }
    qv::GameManager::getInstance().setGameOver(false);
}

TEST_F(GameControllerTest, EveryScreenChangeAndOnlyThatPlaysTheMenuSound) {
    qvtest::SoundLog sounds;
    // Cursor moves are silent; the list, the level and its end each change the screen.
    type({S, W, Enter, S, Enter});
    // S and W bring the cursor back to row 0 without a sound, the first Enter opens the list and
    // the second starts the level on row 1: two screen changes, two sounds.
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{"power-up-get", "power-up-get"}));
    finishLevel(true, 10);
    // Counting this one cue, and not comparing the whole list again, keeps other sounds made while
    // the level ran out of the result.
    EXPECT_EQ(sounds.countOf({"power-up-get", SoundCue::Action::play}), 3);
}

TEST_F(GameControllerTest, HoldingAKeyMovesTheCursorOnce) {
    // The key stays down over five steps. If it acted in each of them, the cursor would run on to
    // row 2, so ending at 1 shows that only the press counts.
    input.pressKey(S);
    game.runSteps(5);
    input.releaseKey(S);
    game.runSteps(1);
    EXPECT_EQ(controller->getCursor(), 1);
}

TEST_F(GameControllerTest, ChoosingALevelStartsItAndKeysThenLeaveTheCursorAlone) {
    type({Enter, S, Enter});
    EXPECT_EQ(controller->getScreen(), playingLevelTwo);
    ASSERT_NE(runningLevel(), nullptr);
    EXPECT_EQ(runningLevel()->getTypeName(), levelTwoType);
    // If the menu still listened, these keys would take the cursor from 1 to 2, 3 and back to 2,
    // and Enter would choose another level.
    type({S, S, W, Enter});
    EXPECT_EQ(controller->getScreen(), playingLevelTwo);
    EXPECT_EQ(controller->getCursor(), 1);
}

TEST_F(GameControllerTest, TheBestScoreOnlyGrowsAndOnlyWithAWin) {
    struct Round {
        bool won;
        int score;
        int best;
    };
    // The best carries over from round to round: 120 sets it, a win with 80 does not lower it, a
    // loss with 500 does not count, and 121 beats it by one point.
    const Round rounds[] = {{true, 120, 120}, {true, 80, 120}, {false, 500, 120}, {true, 121, 121}};
    const qv::Music* titleMusic = qv::ResourceManager::getInstance().findMusic("tank-dat-beat");
    ASSERT_NE(titleMusic, nullptr);
    for (const Round& round : rounds) {
        // The loop flag serves as the sign that the title music is in use: on in the menus, off
        // while a level runs, on again after its end.
        EXPECT_TRUE(titleMusic->isLoopOn());
        type({Enter, Enter});
        ASSERT_EQ(controller->getScreen(), playingLevelOne);
        EXPECT_FALSE(titleMusic->isLoopOn());
        finishLevel(round.won, round.score);
        EXPECT_TRUE(titleMusic->isLoopOn());
        EXPECT_EQ(controller->getScreen(), levelSelect);
        EXPECT_EQ(controller->getCursor(), 0);
        EXPECT_EQ(controller->getBestScore(0), round.best);
        EXPECT_EQ(runningLevel(), nullptr);
        // Back to the main menu, so that {Enter, Enter} means the same in the next round: open the
        // list, then start the level on row 0.
        controller->switchScreen(mainMenu);
    }
}

TEST_F(GameControllerTest, TheLevelListSaysHowTheLevelEnded) {
    struct Round {
        const char* name;
        bool won;
        int score;
        const char* note;
    };
    // A new best has to be higher than the old one, so the equal 120 gets no extra words. The lost
    // 500 is shown but not kept, which is why 121 still counts as a new best after it.
    const Round rounds[] = {
        {"first_win_is_a_best", true, 120, "Vietnam won, 120 points: a new best!"},
        {"lower_win", true, 80, "Vietnam won, 80 points"},
        {"equal_win", true, 120, "Vietnam won, 120 points"},
        {"loss_keeps_its_score", false, 500, "Vietnam lost, 500 points"},
        {"better_win", true, 121, "Vietnam won, 121 points: a new best!"},
    };
    const qv::GameManager& manager = qv::GameManager::getInstance();
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        controller->switchScreen(mainMenu);
        type({Enter, Enter});
        finishLevel(round.won, round.score);
        ASSERT_EQ(controller->getScreen(), levelSelect);
        EXPECT_EQ(manager.getNotes().noteAt(manager.getClock().nowMs()), round.note);
    }
    // It stays about three seconds, then the list is as it always was.
    game.runSteps(static_cast<int>(GameController::outcomeNoteMs / qv::frameTimeMs) - 5);
    // finishLevel has already run two steps since the outcome, so stopping five steps short leaves
    // the note about three steps to live. The ten steps that follow carry the clock safely past
    // its end.
    EXPECT_EQ(manager.getNotes().noteAt(manager.getClock().nowMs()), rounds[4].note);
    game.runSteps(10);
    EXPECT_EQ(manager.getNotes().noteAt(manager.getClock().nowMs()), "");
}

TEST_F(GameControllerTest, TheOutcomeLeavesWithTheListButAVolumeNoteStays) {
    type({Enter, Enter});
    finishLevel(false, 30);
    // The loss put the cursor back on row 0, so a single Enter starts the level again, well before
    // the note's time is up.
    type({Enter});
    ASSERT_EQ(controller->getScreen(), playingLevelOne);
    const qv::GameManager& manager = qv::GameManager::getInstance();
    EXPECT_EQ(manager.getNotes().noteAt(manager.getClock().nowMs()), "");

    finishLevel(false, 30);
    // This note replaces the outcome on screen. Starting the level may clear the outcome's words
    // but must leave a note that came from elsewhere.
    qv::GameManager::getInstance().showNote("Volume 50 %");
    type({Enter});
    EXPECT_EQ(manager.getNotes().noteAt(manager.getClock().nowMs()), "Volume 50 %");
}

TEST(GameControllerOutcomeTest, TheLongestWordsFitTheView) {
    const std::string longest = GameController::describeOutcome(2, true, 9999999, true);
    // Searching backwards from position 0 can match only at the start, so this fixes the beginning
    // of the text and leaves its ending to the width check.
    EXPECT_EQ(longest.rfind("The United States of America won, 9999999 points", 0), 0u);
    // The note's blank tiles reach one cell past each end.
    EXPECT_LE(static_cast<int>(longest.size()) + 2, qv::GraphicsManager::getInstance().getColumns());
}

TEST_F(GameControllerTest, ABestScoreSurvivesARestart) {
    type({Enter, Enter});
    finishLevel(true, 120);
    // Restarting the world stands in for closing and reopening the game. The second controller is
    // built afterwards and has to get the 120 from the file.
    qv::WorldManager::getInstance().shutDown();
    qv::WorldManager::getInstance().startUp();
    const GameController restarted;
    EXPECT_EQ(restarted.getBestScore(0), 120);
    EXPECT_FALSE(qvtest::LogLines::contains("Failed to read game info"));
}

// Another copy of the game holds the lock while this one wins a level: the record waits without
// stalling a step, is written in the first step after the lock is let go, and the log says it is
// waiting once, not at every step.
TEST_F(GameControllerTest, ARecordMetByAnotherCopysLockIsSavedInTheStepAfterItsRelease) {
    qv::FileLock other;
    std::string failure;
    // The lock is a separate file, named after the score file with ".lock" added. The name must
    // match the one the game uses, or the two would not meet.
    ASSERT_EQ(other.tryAcquire(std::string(GameInfo::defaultFileName) + ".lock", failure),
              qv::FileLock::Attempt::held)
        << failure;
    type({Enter, Enter});
    finishLevel(true, 9999);
    game.runSteps(10);
    EXPECT_FALSE(std::filesystem::exists(GameInfo::defaultFileName));
    other.release();
    game.runSteps(1);
    EXPECT_EQ(qvtest::fileText(GameInfo::defaultFileName), GameInfoText::format({9999, 0, 0}));
    // The record waits through at least the ten steps above, so a message for each failed try
    // would push this count far beyond 1.
    int waiting = 0;
    for (const std::string& message : qvtest::LogLines::messages()) {
        waiting += message.find("saving best scores 9999, 0, 0 to \"gameinfo.txt\" again later") !=
                   std::string::npos;
    }
    EXPECT_EQ(waiting, 1);
    EXPECT_TRUE(qvtest::LogLines::contains("Best scores 9999, 0, 0 saved to \"gameinfo.txt\"."));
}

TEST_F(GameControllerTest, AMalformedGameInfoGivesDefaultsAndTheLogLine) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the next controller reads it.
    std::ofstream(GameInfo::defaultFileName) << "not a score file\n";
    const GameController reading;
    EXPECT_EQ(reading.getBestScore(0), 0);
    EXPECT_TRUE(qvtest::LogLines::contains(
        "GameController::GameController(): Failed to read game info from \"gameinfo.txt\""));
}

// Q ends the running level and Enter on the level list starts the next one, both in one poll. In
// that step the old level's objects still act: whatever they send out then must never reach the
// old tank once the world has deleted it, nor stay behind in the new level.
struct RestartCase {
    const char* name;
    // Readies an old-level object to send something out in the step of the restart.
    std::function<void(Level&, Simulation&)> primeSender;
};

// Counts by type name in the level's own list. Set against the count over the whole world, it
// shows up objects that no current level owns.
int countPlaced(const Level& level, const std::string& typeName) {
    int count = 0;
    for (const qv::Object* object : level.getLevelObjects()) {
        count += object->getTypeName() == typeName ? 1 : 0;
    }
    return count;
}

// Returns the first object that has the wanted type and passes the test, or null. Callers must
// name the type, because it cannot be deduced from a lambda.
template <typename Wanted>
Wanted* firstPlaced(const Level& level, const std::function<bool(const Wanted&)>& matches) {
    for (qv::Object* object : level.getLevelObjects()) {
        if (auto* wanted = dynamic_cast<Wanted*>(object); wanted != nullptr && matches(*wanted)) {
            return wanted;
        }
    }
    return nullptr;
}

// Brings the level's first egg of kind to the top row, where it hatches in the next step.
void hatchNext(Level& level, const std::string& kind) {
    Egg* const egg = firstPlaced<Egg>(level, [&kind](const Egg& e) { return e.getKind() == kind; });
    ASSERT_NE(egg, nullptr);
    egg->setPosition(qv::Position(egg->getPosition().x, 0));
}

TEST_F(GameControllerTest, WhatTheOldLevelSendsOutAsTheNextStartsNeverOutlivesIt) {
    const RestartCase cases[] = {
        {"egg_hatches_a_jeep", [](Level& level, Simulation&) { hatchNext(level, jeepType); }},
        {"egg_hatches_a_helicopter", [](Level& level, Simulation&) { hatchNext(level, helicopterType); }},
        {"boss_sends_a_wave",
         [](Level& level, Simulation& game) {
             Tuvane* const boss = firstPlaced<Tuvane>(level, [](const Tuvane&) { return true; });
             ASSERT_NE(boss, nullptr);
             // Arriving when its wave is due, it sends the wave in the next step.
             while (!boss->getWaveCountdown().hasRunOut()) {
                 game.runSteps(1);
             }
             boss->setPosition(qv::Position(boss->getPosition().x, Tuvane::arrivalRow + 1));
         }},
    };
    const char* const opponentTypes[] = {jeepType, enemyTankType, helicopterType, footSoldierType,
                                         mortarType};
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller->switchScreen(mainMenu);
        type({Enter, Enter});
        Level* const old = runningLevel();
        ASSERT_NE(old, nullptr);
        // The id is noted now because the old level is deleted during the restart. Its address
        // could be used again for the new level, so comparing pointers would prove nothing.
        const int oldLevelId = old->getId();
        c.primeSender(*old, game);

        // Both taps are queued before a single step. type() would not do here, as it runs a step
        // between the keys.
        input.tapKey(sf::Keyboard::Q);
        input.tapKey(Enter);
        game.runSteps(1);
        // Long enough for every opponent to take aim at least once.
        game.runSteps(30);

        Level* const next = runningLevel();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->getId(), oldLevelId);
        EXPECT_EQ(controller->getScreen(), playingLevelOne);
        EXPECT_EQ(qvtest::countOfType(tankType), 1);
        EXPECT_TRUE(qv::WorldManager::getInstance().objects().contains(next->getTank()));
        for (const char* typeName : opponentTypes) {
            // Something sent out by the old level in its last step would be in the world but not
            // in the new level's list, making the first count larger. Comparing the two needs no
            // fixed number of opponents.
            EXPECT_EQ(qvtest::countOfType(typeName), countPlaced(*next, typeName)) << typeName;
        }
        // Ends the level before the next case; a loss leaves the best score as it was.
        finishLevel(false, 0);
    }
}

} // namespace
