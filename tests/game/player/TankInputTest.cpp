#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GamepadInputSource.h>
#include <qv/loop/InputManager.h>
#include <qv/world/WorldManager.h>

#include "FakeInputSource.h"
#include "GameConstants.h"
#include "Simulation.h"
#include "SoundLog.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "player/Reticle.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;

// The tank driven through the input manager, as the player drives it.
class TankInputTest : public ::testing::Test {
protected:
    Simulation game;
    qvtest::FakeInputSource input;
    qvtest::SoundLog sounds;
    Tank* tank = new Tank;

    void SetUp() override { input.install(); }

    // The window pixel in the middle of a screen cell.
    static sf::Vector2i pixelOf(int column, int row) {
        const qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        return sf::Vector2i(static_cast<int>((column + 0.5f) * graphics.getCellWidth()),
                            static_cast<int>((row + 0.5f) * graphics.getCellHeight()));
    }
};

TEST_F(TankInputTest, SidewaysKeyWinsOverAVerticalOne) {
    // Whatever order they went down in, the input manager reports D before W.
    input.holdKey(sf::Keyboard::W);
    input.holdKey(sf::Keyboard::D);
    game.runSteps(12);
    EXPECT_EQ(tank->getPosition(), qv::Position(tank->getStartPosition().x + 10, tank->getStartPosition().y));
    input.liftKey(sf::Keyboard::D);
    game.runSteps(4);
    EXPECT_EQ(tank->getPosition().y, tank->getStartPosition().y - 2);
}

// No pad exists on a test machine: the fake's pads stand for one plugged in and out mid-level.
TEST_F(TankInputTest, APadPluggedInWhilePlayingDrivesAndFiresAndUnpluggedLetsGo) {
    qv::GamepadInputSource pads(input);
    qv::InputManager::getInstance().setInputSource(&pads);
    game.runSteps(4);
    EXPECT_EQ(tank->getPosition(), tank->getStartPosition());
    EXPECT_EQ(countOfType(playerGunShotType), 0);

    qv::PadState pad;
    pad.axes[sf::Joystick::X] = 100.0f; // the left stick to the right
    pad.buttons.set(5);                 // the right shoulder: the gun
    input.setPads({pad});
    game.runSteps(12);
    EXPECT_GT(tank->getPosition().x, tank->getStartPosition().x);
    EXPECT_EQ(tank->getPosition().y, tank->getStartPosition().y);
    EXPECT_GT(countOfType(playerGunShotType), 0);

    input.setPads({});
    game.runSteps(1);
    const qv::Position stopped = tank->getPosition();
    const int shots = countOfType(playerGunShotType);
    game.runSteps(8);
    EXPECT_EQ(tank->getPosition(), stopped);
    EXPECT_LE(countOfType(playerGunShotType), shots) << "a gun let go fires no more";
    qv::InputManager::getInstance().setInputSource(&input);
}

TEST_F(TankInputTest, HeldButtonFiresAtThePointer) {
    const sf::Vector2i pixel = pixelOf(10, 20);
    input.moveMouseToPixel(pixel.x, pixel.y);
    input.pressButtonAtPixel(pixel.x, pixel.y, sf::Mouse::Left);
    game.runSteps(1);
    const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
    EXPECT_EQ(tank->getReticle()->getPosition(), qv::Position(corner.x + 10, corner.y + 20));
    EXPECT_EQ(countOfType(playerGunShotType), 1);
    game.runSteps(3);
    EXPECT_EQ(countOfType(playerGunShotType), 2);
    input.releaseButton(sf::Mouse::Left);
    game.runSteps(6);
    EXPECT_EQ(countOfType(playerGunShotType), 2);
}

TEST_F(TankInputTest, SpaceFiresTheCannonAndQAbandonsTheLevel) {
    qvtest::ProbeObject* const level = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    level->subscribe(levelFailedEventType);
    input.pressKey(sf::Keyboard::Space);
    game.runSteps(1);
    EXPECT_EQ(countOfType(playerCannonShotType), 1);
    input.tapKey(sf::Keyboard::Q);
    game.runSteps(1);
    EXPECT_EQ(level->countOf(levelFailedEventType), 1);
}

TEST_F(TankInputTest, EachShotFiredPlaysItsWeaponsSound) {
    const sf::Vector2i pixel = pixelOf(10, 20);
    input.moveMouseToPixel(pixel.x, pixel.y);
    input.pressButtonAtPixel(pixel.x, pixel.y, sf::Mouse::Left);
    input.pressKey(sf::Keyboard::Space);
    // The gun reloads in 3 steps, the cannon in 60: two bursts and one shell. Within a step the
    // keyboard is reported before the mouse.
    game.runSteps(5);
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{"cannon-shot", "gun-shot", "gun-shot"}));
}

} // namespace
