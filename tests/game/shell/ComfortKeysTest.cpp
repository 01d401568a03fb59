// The pause, volume, palette and fullscreen keys sit beside the game's own keys without touching them: in the
// menus they move no cursor and change no screen, in a level they neither steer nor fire, and the
// help screen names them below its own lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <qv/graphics/CellRecorder.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/Palette.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "FakeInputSource.h"
#include "Simulation.h"
#include "WorldDigest.h"
#include "shell/GameController.h"

namespace {

using K = sf::Keyboard;

const std::vector<K::Key> volumeKeys = {K::M, K::Hyphen, K::Subtract, K::Equal, K::Add, K::M};
const std::vector<K::Key> pauseKeys = {K::P, K::Pause, K::Escape};

void restoreComforts() {
    qv::ResourceManager::getInstance().getVolume().set(100, false);
    qv::GraphicsManager::getInstance().setPalette(qv::Palette::standard());
}

class ComfortKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(GameInfo::defaultFileName);
        input.install();
    }
    void TearDown() override { restoreComforts(); }

    void tap(K::Key key) {
        input.tapKey(key);
        game.runSteps(1);
    }

    Simulation game;
    qvtest::FakeInputSource input;
};

TEST_F(ComfortKeysTest, InTheMenusTheyMoveNoCursorAndChangeNoScreen) {
    auto* controller = new GameController;
    struct Place {
        MenuScreen screen;
        int cursor;
    };
    for (const Place place : {Place{mainMenu, 1}, Place{levelSelect, 2}, Place{howToPlay, 1}}) {
        controller->switchScreen(place.screen);
        controller->moveCursor(place.cursor);
        const int cursor = controller->getCursor();
        std::vector<K::Key> keys = volumeKeys;
        keys.insert(keys.end(), pauseKeys.begin(), pauseKeys.end());
        keys.push_back(K::F9);
        for (const K::Key key : keys) {
            SCOPED_TRACE(key);
            tap(key);
            EXPECT_EQ(controller->getScreen(), place.screen);
            EXPECT_EQ(controller->getCursor(), cursor);
            EXPECT_FALSE(qv::GameManager::getInstance().isPaused());
            EXPECT_FALSE(qv::GameManager::getInstance().isGameOver());
        }
    }
}

TEST_F(ComfortKeysTest, TheFullscreenKeysChooseNoMenuEntry) {
    auto* controller = new GameController;
    controller->switchScreen(mainMenu);
    sf::Event altEnter{};
    altEnter.type = sf::Event::KeyPressed;
    altEnter.key.code = K::Enter;
    altEnter.key.alt = true;
    input.queueEvent(altEnter);
    game.runSteps(1);
    tap(K::F11);
    EXPECT_EQ(controller->getScreen(), mainMenu);
    // Enter alone still chooses.
    tap(K::Enter);
    EXPECT_EQ(controller->getScreen(), levelSelect);
}

// The world after steps of level 1 with the cannon firing and each key held down in turn for a few
// steps: pressed, held and released, every action a game key acts on.
std::uint32_t levelAfterHolding(const std::vector<K::Key>& keys) {
    Simulation game;
    qvtest::FakeInputSource input;
    input.install();
    std::srand(5);
    game.startLevel(1);
    input.pressKey(K::Space);
    for (const K::Key key : keys) {
        input.pressKey(key);
        game.runSteps(4);
        input.releaseKey(key);
        game.runSteps(2);
    }
    game.runSteps(60);
    restoreComforts();
    return qvtest::worldDigest();
}

TEST(ComfortKeysInALevel, VolumeKeysNeitherSteerNorFire) {
    const std::uint32_t untouched = levelAfterHolding(std::vector<K::Key>(volumeKeys.size(), K::F5));
    // The digest sees a key that steers, held as long as each volume key is.
    std::vector<K::Key> steering = volumeKeys;
    steering[1] = K::A;
    ASSERT_NE(levelAfterHolding(steering), untouched);
    EXPECT_EQ(levelAfterHolding(volumeKeys), untouched);
}

// The palette is drawing only: a level played in every palette in turn is the same level.
TEST(ComfortKeysInALevel, ThePaletteKeyChangesNothingInTheWorld) {
    const std::vector<K::Key> everyPalette(qv::Palette::all().size(), K::F9);
    EXPECT_EQ(levelAfterHolding(everyPalette),
              levelAfterHolding(std::vector<K::Key>(everyPalette.size(), K::F5)));
}

// The help screen's rows from its top to its bottom, as drawn in one step.
std::vector<std::string> helpScreenRows(Simulation& game) {
    auto* controller = new GameController;
    controller->switchScreen(howToPlay);
    qv::CellRecorder recorder;
    qv::GraphicsManager::getInstance().setCellRecorder(&recorder);
    game.runSteps(1);
    qv::GraphicsManager::getInstance().setCellRecorder(nullptr);
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    std::vector<std::string> rows;
    for (int y = view.corner.y; y < view.corner.y + view.height; ++y) {
        rows.push_back(recorder.textAt(view.corner.x, y, view.width));
    }
    return rows;
}

TEST_F(ComfortKeysTest, TheHelpScreenKeepsItsLinesAndNamesTheOtherKeysUnderAHeadingOfTheirOwn) {
    const std::vector<std::string> rows = helpScreenRows(game);
    const int cy = static_cast<int>(rows.size()) / 2;
    auto row = [&](int y) { return rows[static_cast<std::size_t>(y)]; };
    EXPECT_NE(row(cy - 5).find("How To Play"), std::string::npos);
    EXPECT_NE(row(cy - 3).find("WASD to move, mouse click to fire machinegun, space to fire cannon"),
              std::string::npos);
    EXPECT_NE(row(cy - 1).find(">"), std::string::npos);
    EXPECT_NE(row(cy - 1).find("Back"), std::string::npos);

    // The added lines start under a heading and a rule of their own, below the specified lines.
    EXPECT_EQ(row(cy), std::string(rows[0].size(), ' '));
    EXPECT_NE(row(cy + 3).find("More keys and hints"), std::string::npos);
    EXPECT_NE(row(cy + 4).find("-----"), std::string::npos);
    std::string below;
    for (int y = cy + 5; y < static_cast<int>(rows.size()); ++y) {
        const std::string text = row(y);
        // Every line whole on the screen.
        EXPECT_TRUE(text.front() == ' ' && text.back() == ' ') << text;
        below += text + "\n";
    }
    for (const char* named : {"W or Up / S or Down move the cursor", "Enter chooses",
                              "Drive: W or Up / A or Left / S or Down / D or Right", "mouse aims",
                              "Q gives up", "P, Pause or Escape", "M mutes", "Minus or Subtract",
                              "F9: colour-blind palettes", "F11 or Alt+Enter", "Pads: sticks drive",
                              "power cells", "To quit: Q, then Back, then Quit to Desktop", "keys.txt"}) {
        EXPECT_NE(below.find(named), std::string::npos) << named << " in\n" << below;
    }
}

// A player who changed keys in keys.txt reads their own keys on the help screen, whole on the
// screen however many keys an action was given.
TEST_F(ComfortKeysTest, TheHelpScreenNamesTheKeysInForce) {
    qv::KeyBindings& keys = qv::KeyBindings::current();
    const qv::KeyBindings before = keys;
    using A = qv::PlayerAction;
    ASSERT_TRUE(keys.assign(A::driveUp, {K::Z}));
    ASSERT_TRUE(keys.assign(A::driveLeft, {K::Q}));
    ASSERT_TRUE(keys.assign(A::giveUp, {K::A}));
    ASSERT_TRUE(keys.assign(A::mute, {K::F1, K::F2, K::F3, K::F4, K::F5, K::F6, K::F7, K::F8, K::F10, K::F12,
                                      K::Num1, K::Num2, K::Num3, K::Num4, K::Num5}));
    const std::vector<std::string> rows = helpScreenRows(game);
    keys = before;

    std::string below;
    for (std::size_t y = rows.size() / 2 + 5; y < rows.size(); ++y) {
        EXPECT_TRUE(rows[y].front() == ' ' && rows[y].back() == ' ') << rows[y];
        below += rows[y] + "\n";
    }
    for (const char* named : {"Menus: Z / S or Down", "Drive: Z / Q / S or Down / D or Right",
                              "A gives up the level", "To quit: A, then Back", "F1, F2, F3"}) {
        EXPECT_NE(below.find(named), std::string::npos) << named << " in\n" << below;
    }
    EXPECT_EQ(below.find("Q gives up"), std::string::npos) << below;
}

} // namespace
