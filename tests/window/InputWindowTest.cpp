// The real input path: X events typed by xdotool into the game window reach objects as engine
// events through the default input source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>
#include <X11/keysym.h>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/WindowFit.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/WindowInputSource.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventMouse.h>
#include <qv/world/Object.h>
#include <qv/world/WorldManager.h>

#include "DisplayQueryTally.h"
#include "FakeDevices.h"

namespace {

// The window library's own reading, key by key and button by button: the reference the real
// source's one query of each device must agree with.
qv::HeldKeys keysReadOneByOne() {
    qv::HeldKeys held;
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
        held[static_cast<std::size_t>(key)] = sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
    }
    return held;
}

qv::PointerState pointerReadOneByOne(const sf::Window& window) {
    qv::PointerState pointer;
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button) {
        pointer.buttons[static_cast<std::size_t>(button)] =
            sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
    }
    pointer.pixel = sf::Mouse::getPosition(window);
    return pointer;
}

// Lock keys keep their state after a press and release; pressing them would leave the display
// changed for the tests that follow.
bool isLockKey(unsigned long symbol) {
    return symbol == XK_Caps_Lock || symbol == XK_Num_Lock || symbol == XK_Shift_Lock ||
           symbol == XK_Scroll_Lock;
}

// Keeps what it hears as short words: "pressed 53" (key w), "clicked 0 10,2" (left button).
class Listener : public qv::Object {
public:
    Listener() {
        subscribe(qv::keyboardEventType);
        subscribe(qv::mouseEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() == qv::keyboardEventType) {
            const auto& key = static_cast<const qv::EventKeyboard&>(event);
            static const char* const actions[] = {"pressed", "released", "held"};
            heard.push_back(std::string(actions[static_cast<int>(key.getAction())]) + " " +
                            std::to_string(static_cast<int>(key.getKey())));
        } else if (event.getTypeName() == qv::mouseEventType) {
            const auto& mouse = static_cast<const qv::EventMouse&>(event);
            if (mouse.getAction() == qv::MouseAction::clicked) {
                heard.push_back("clicked " + std::to_string(static_cast<int>(mouse.getButton())) + " " +
                                std::to_string(mouse.getPosition().x) + "," +
                                std::to_string(mouse.getPosition().y));
            }
        }
        return 1;
    }

    bool hasHeard(const std::string& word) const {
        for (const std::string& each : heard) {
            if (each == word) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> heard;
};

class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        qv::LogManager::getInstance().startUp();
        qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        graphics.setHeadless(false);
        graphics.setWidthPixels(497);
        graphics.setHeightPixels(915);
        graphics.setColumns(71);
        graphics.setRows(61);
        ASSERT_EQ(graphics.startUp(), 0);
        ASSERT_EQ(qv::InputManager::getInstance().startUp(), 0);
        qv::InputManager::getInstance().setInputSource(nullptr);
        listener = new Listener;
        // Without a window manager the new window has no focus until it is given one.
        ASSERT_EQ(xdotool("search --sync --onlyvisible --name '^Quorvel$' windowfocus --sync"), 0);
    }

    void TearDown() override {
        qv::WorldManager::getInstance().shutDown();
        qv::InputManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().setWidthPixels(1024);
        qv::GraphicsManager::getInstance().setHeightPixels(768);
        qv::GraphicsManager::getInstance().setColumns(80);
        qv::GraphicsManager::getInstance().setRows(24);
        qv::LogManager::getInstance().shutDown();
    }

    static int xdotool(const std::string& arguments) {
        return std::system(("xdotool " + arguments + " > /dev/null 2>&1").c_str());
    }

    // Polls as the game loop would until the listener has heard word, for at most two seconds.
    bool pollUntilHeard(const std::string& word) {
        const sf::Clock clock;
        while (clock.getElapsedTime() < sf::seconds(2)) {
            qv::InputManager::getInstance().pollInput();
            if (listener->hasHeard(word)) {
                return true;
            }
            sf::sleep(sf::milliseconds(10));
        }
        return false;
    }

    Listener* listener = nullptr; // deleted by the world
};

TEST_F(InputWindowTest, TypedKeysArePressedHeldAndReleased) {
    const std::string space = std::to_string(static_cast<int>(qv::Key::space));
    ASSERT_EQ(xdotool("keydown space"), 0);
    EXPECT_TRUE(pollUntilHeard("pressed " + space));
    EXPECT_TRUE(pollUntilHeard("held " + space));
    ASSERT_EQ(xdotool("keyup space"), 0);
    EXPECT_TRUE(pollUntilHeard("released " + space));
}

TEST_F(InputWindowTest, ClickReportsTheCellUnderThePointer) {
    ASSERT_EQ(xdotool("search --onlyvisible --name '^Quorvel$' mousemove --window %1 --sync 70 30 click 1"),
              0);
    EXPECT_TRUE(pollUntilHeard("clicked 0 10,2"));
}

// Fullscreen, the picture sits scaled and centred on the screen; the pointer still finds its cell.
TEST_F(InputWindowTest, FullscreenClickReportsTheCellUnderThePointer) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    ASSERT_EQ(xdotool("key F11"), 0);
    const sf::Vector2u screen(sf::VideoMode::getDesktopMode().width, sf::VideoMode::getDesktopMode().height);
    const sf::Clock clock;
    while (graphics.getWindow()->getSize() != screen && clock.getElapsedTime() < sf::seconds(2)) {
        qv::InputManager::getInstance().pollInput();
        sf::sleep(sf::milliseconds(10));
    }
    ASSERT_TRUE(graphics.isFullscreen());
    ASSERT_EQ(graphics.getWindow()->getSize(), screen);
    const sf::FloatRect placed = qv::WindowFit::wholeScaleLetterbox({497, 915}, screen);
    const float scale = placed.width / 497.0f;
    // The pixel (70, 30) of the picture, which lies in the cell (10, 2).
    const int x = static_cast<int>(placed.left + 70.0f * scale);
    const int y = static_cast<int>(placed.top + 30.0f * scale);
    const std::string pointer = std::to_string(x) + " " + std::to_string(y);
    ASSERT_EQ(xdotool("search --onlyvisible --name '^Quorvel$' mousemove --window %1 --sync " + pointer +
                      " click 1"),
              0);
    EXPECT_TRUE(pollUntilHeard("clicked 0 10,2"));
}

// A window resized to a size between whole scales draws the grid with a cell of its own (5 x 11
// here, the picture of 355 x 671 at (2, 14)); a click on the first or the last pixel of a cell reports
// that cell, one pixel before it the cell before.
TEST_F(InputWindowTest, ClickReportsTheCellUnderThePointerWithTheWindowsOwnCell) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    const sf::Vector2u size(360, 700);
    graphics.getWindow()->setSize(size);
    const sf::Clock clock;
    while (graphics.getWindow()->getSize() != size && clock.getElapsedTime() < sf::seconds(2)) {
        qv::InputManager::getInstance().pollInput();
        sf::sleep(sf::milliseconds(10));
    }
    ASSERT_EQ(graphics.getWindow()->getSize(), size);
    graphics.fitViewToWindow();
    ASSERT_EQ(graphics.getGameWindow().getDrawnCell(), sf::Vector2i(5, 11));
    const struct {
        sf::Vector2i pixel;
        const char* heard;
    } clicks[] = {{{2 + 50, 14 + 22}, "clicked 0 10,2"},
                  {{2 + 54, 14 + 32}, "clicked 0 10,2"},
                  {{2 + 49, 14 + 21}, "clicked 0 9,1"},
                  {{2 + 354, 14 + 670}, "clicked 0 70,60"}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.heard);
        listener->heard.clear();
        const std::string pointer = std::to_string(click.pixel.x) + " " + std::to_string(click.pixel.y);
        ASSERT_EQ(xdotool("search --onlyvisible --name '^Quorvel$' mousemove --window %1 --sync " + pointer +
                          " click 1"),
                  0);
        EXPECT_TRUE(pollUntilHeard(click.heard));
    }
}

// However many keys are down, a step asks the display for the whole keyboard once and for the
// pointer once, counted at Xlib whichever library asks: a query per key was a hundred round trips
// to the display server every step.
TEST_F(InputWindowTest, AStepQueriesTheKeyboardOnceAndThePointerOnce) {
    const std::string space = std::to_string(static_cast<int>(qv::Key::space));
    ASSERT_EQ(xdotool("keydown space keydown a keydown shift"), 0);
    const bool held = pollUntilHeard("held " + space);
    const long keyboardBefore = qvtest::DisplayQueryTally::keyboardQueries();
    const long pointerBefore = qvtest::DisplayQueryTally::pointerQueries();
    constexpr int steps = 5;
    for (int step = 0; step < steps; ++step) {
        qv::InputManager::getInstance().pollInput();
    }
    const long keyboard = qvtest::DisplayQueryTally::keyboardQueries() - keyboardBefore;
    const long pointer = qvtest::DisplayQueryTally::pointerQueries() - pointerBefore;
    ASSERT_EQ(xdotool("keyup shift keyup a keyup space"), 0);
    ASSERT_TRUE(held);
    EXPECT_EQ(keyboard, steps);
    EXPECT_EQ(pointer, steps);
}

// The focus is asked of the display when the window's events say it moved, not every step: each
// question is a round trip to the display server. Moved away and back, the game still hears it.
TEST_F(InputWindowTest, TheFocusIsAskedOnlyWhenItMoved) {
    const auto focusQueriesOver = [](int steps) {
        const long before = qvtest::DisplayQueryTally::focusQueries();
        for (int step = 0; step < steps; ++step) {
            qv::InputManager::getInstance().pollInput();
            sf::sleep(sf::milliseconds(10));
        }
        return qvtest::DisplayQueryTally::focusQueries() - before;
    };
    const std::string space = std::to_string(static_cast<int>(qv::Key::space));
    // The first step asks, and shows that the tally sees the question.
    EXPECT_EQ(focusQueriesOver(1), 1);
    EXPECT_EQ(focusQueriesOver(5), 0);

    sf::Window other(sf::VideoMode(200, 100), "Another application");
    ASSERT_EQ(xdotool("search --sync --onlyvisible --name '^Another application$' windowfocus --sync"), 0);
    ASSERT_EQ(xdotool("keydown space"), 0);
    EXPECT_FALSE(pollUntilHeard("held " + space));
    ASSERT_EQ(xdotool("search --sync --onlyvisible --name '^Quorvel$' windowfocus --sync"), 0);
    EXPECT_TRUE(pollUntilHeard("held " + space));
    ASSERT_EQ(xdotool("keyup space"), 0);
    EXPECT_EQ(focusQueriesOver(5), 0);
    other.close();
}

// The one query of each device reads what the window library's query per key and per button
// reads, for every key of the display's keyboard, the three buttons and the pointer's place.
TEST_F(InputWindowTest, TheRealSourceReadsTheDevicesAsTheWindowLibraryDoes) {
    qvtest::FakeDevices devices;
    ASSERT_TRUE(devices.isOpen()) << "the display has no XTest extension";
    const sf::Window& window = *qv::GraphicsManager::getInstance().getWindow();
    qv::WindowInputSource source;
    ASSERT_EQ(source.readHeldKeys(), qv::HeldKeys());
    qv::HeldKeys everSeen;
    for (int keycode = devices.getMinKeycode(); keycode <= devices.getMaxKeycode(); ++keycode) {
        if (isLockKey(devices.keySymbolOf(keycode))) {
            continue;
        }
        devices.setKey(keycode, true);
        const qv::HeldKeys expected = keysReadOneByOne();
        const qv::HeldKeys read = source.readHeldKeys();
        devices.setKey(keycode, false);
        EXPECT_EQ(read, expected) << "keycode " << keycode;
        everSeen |= expected;
    }
    // A comparison of nothing with nothing would prove nothing: most keys must have been seen.
    EXPECT_GT(everSeen.count(), 80u);

    for (const int button : {1, 2, 3}) {
        devices.setButton(button, true);
        const qv::PointerState expected = pointerReadOneByOne(window);
        const qv::PointerState read = source.readPointer();
        devices.setButton(button, false);
        EXPECT_EQ(read.buttons, expected.buttons) << "button " << button;
        EXPECT_TRUE(read.buttons.any()) << "button " << button;
    }
    for (const sf::Vector2i place : {sf::Vector2i(3, 4), sf::Vector2i(300, 700), sf::Vector2i(900, 5)}) {
        devices.movePointer(place.x, place.y);
        EXPECT_EQ(source.readPointer().pixel, pointerReadOneByOne(window).pixel);
    }
    source.disconnect();
}

// Keys held down while another application has the focus are not the player's input for the game.
TEST_F(InputWindowTest, KeysHeldForAnotherWindowNeverReachTheGame) {
    const std::string space = std::to_string(static_cast<int>(qv::Key::space));
    sf::Window other(sf::VideoMode(200, 100), "Another application");
    ASSERT_EQ(xdotool("search --sync --onlyvisible --name '^Another application$' windowfocus --sync"), 0);
    ASSERT_EQ(xdotool("keydown space"), 0);
    EXPECT_FALSE(pollUntilHeard("held " + space));
    ASSERT_EQ(xdotool("keyup space"), 0);
    other.close();
}

} // namespace
