/*
 * Feeds window events and held keys and buttons from a fake source into the input manager and
 * compares what a subscribed object hears with an exact, ordered list. The fixture's step() polls
 * once and then empties the probe, so each result covers a single poll. Within a poll the queued
 * window events come first, then the held keys, then the held buttons, and the expected lists rely
 * on that order. The manager singletons are shared between tests, so the fixture starts them in
 * dependency order and puts them back afterwards. The mappings from pixels, SFML keys and SFML
 * buttons are also checked directly, without a poll.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventMouse.h>

#include "FakeInputSource.h"
#include "LogLines.h"
#include "WorldFixture.h"

namespace {

using qv::Key;
using qv::KeyAction;
using qv::MouseAction;
using qv::MouseButton;
using qv::Position;

// One keyboard or mouse event as an object received it.
struct Heard {
    // Decides how the other fields are read: if true, code is a Key and cell has no meaning; if
    // false, code is a MouseButton and cell is where it happened.
    bool keyboard = true;
    int code = 0; // Key or MouseButton
    // A KeyAction or a MouseAction as an int, depending on keyboard. The two enums may share
    // numbers, so the value means nothing without that flag.
    int action = 0;
    Position cell;

    static Heard key(KeyAction action, Key key) {
        return Heard{true, static_cast<int>(key), static_cast<int>(action), {}};
    }
    static Heard mouse(MouseAction action, MouseButton button, Position cell) {
        return Heard{false, static_cast<int>(button), static_cast<int>(action), cell};
    }
    // The cell counts for mouse events alone, as key events carry none. Comparing keyboard first
    // keeps a key from equalling a button that happens to have the same numbers.
    bool operator==(const Heard& other) const {
        return keyboard == other.keyboard && code == other.code && action == other.action &&
               (keyboard || cell == other.cell);
    }
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it
// must stay in the namespace of Heard. A click at cell (10, 2) ends in "at (10, 2)"; a key event
// stops after its action.
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << (heard.keyboard ? "key " : "mouse ") << heard.code << " action " << heard.action;
    if (!heard.keyboard) {
        *out << " at (" << heard.cell.x << ", " << heard.cell.y << ")";
    }
}

// Subscribes to keyboard and mouse events and keeps what it hears.
class InputProbe : public qv::Object {
public:
    InputProbe() {
        subscribe(qv::keyboardEventType);
        subscribe(qv::mouseEventType);
    }

    // The type name has to be checked before the cast, because static_cast does not verify what
    // the event really is. Events of other types would be left unrecorded.
    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() == qv::keyboardEventType) {
            const auto& keyboard = static_cast<const qv::EventKeyboard&>(event);
            heard.push_back(Heard::key(keyboard.getAction(), keyboard.getKey()));
        } else if (event.getTypeName() == qv::mouseEventType) {
            const auto& mouse = static_cast<const qv::EventMouse&>(event);
            heard.push_back(Heard::mouse(mouse.getAction(), mouse.getButton(), mouse.getPosition()));
        }
        return 1;
    }

    // What was heard since the last call.
    std::vector<Heard> take() {
        // Swapping with an empty vector hands over the events and leaves heard empty in one go, so
        // the next step starts from nothing.
        std::vector<Heard> taken;
        taken.swap(heard);
        return taken;
    }

    std::vector<Heard> heard;
};

// Headless graphics (the game's 7 x 15 pixel cells), a started input manager reading a fake.
class InputManagerTest : public qvtest::WorldFixture {
protected:
    // The order matters: headless mode is set before the graphics start, and the input manager
    // refuses to start until the graphics manager has. A failed ASSERT here makes GoogleTest skip
    // the test body but still run TearDown().
    void SetUp() override {
        WorldFixture::SetUp();
        qv::GraphicsManager::getInstance().setHeadless(true);
        ASSERT_EQ(qv::GraphicsManager::getInstance().startUp(), 0);
        ASSERT_EQ(qv::InputManager::getInstance().startUp(), 0);
        input.install();
        // The world deletes it at shut-down.
        probe = new InputProbe;
    }

    void TearDown() override {
        // Undoes SetUp() in reverse. The fake is a member of the fixture, so it is taken out while
        // it still exists, before the managers shut down.
        input.uninstall();
        qv::InputManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().shutDown();
        // The graphics manager is a singleton that outlives the test, so the flag would otherwise
        // carry over into whichever test runs next.
        qv::GraphicsManager::getInstance().setHeadless(false);
        WorldFixture::TearDown();
    }

    std::vector<Heard> step() {
        qv::InputManager::getInstance().pollInput();
        return probe->take();
    }

    qvtest::FakeInputSource input;
    InputProbe* probe = nullptr;
};

// Held events come from the state of the keyboard at the time of the poll, not from the queue. A
// tap queues a press and a release but leaves the key up, so no held event appears between them.
TEST_F(InputManagerTest, KeyPressedAndReleasedInOneStepIsNeverHeld) {
    input.tapKey(sf::Keyboard::W);
    const std::vector<Heard> expected = {Heard::key(KeyAction::pressed, Key::w),
                                         Heard::key(KeyAction::released, Key::w)};
    EXPECT_EQ(step(), expected);
    EXPECT_TRUE(step().empty());
}

// pressKey() both queues a press and leaves the key down, so the first step reports pressed and
// held together. By the last poll the key is up again, which is why released comes without another
// held.
TEST_F(InputManagerTest, KeyHeldForThreeStepsIsPressedOnceHeldEveryStepReleasedOnce) {
    input.pressKey(sf::Keyboard::Space);
    const std::vector<Heard> first = {Heard::key(KeyAction::pressed, Key::space),
                                      Heard::key(KeyAction::held, Key::space)};
    const std::vector<Heard> held = {Heard::key(KeyAction::held, Key::space)};
    EXPECT_EQ(step(), first);
    EXPECT_EQ(step(), held);
    EXPECT_EQ(step(), held);
    input.releaseKey(sf::Keyboard::Space);
    EXPECT_EQ(step(), std::vector<Heard>{Heard::key(KeyAction::released, Key::space)});
    EXPECT_TRUE(step().empty());
}

// holdKey() marks a key as down without queueing a press, hence no pressed event. A key the engine
// has no name for is still reported, as undefined, rather than dropped.
TEST_F(InputManagerTest, KeysWithoutAnEngineKeyAreHeldAsUndefined) {
    input.holdKey(sf::Keyboard::LAlt);
    EXPECT_EQ(step(), std::vector<Heard>{Heard::key(KeyAction::held, Key::undefined)});
}

// The keys are held from the highest code to the lowest and the tap comes last, so neither the
// order of the calls nor that of the set-up can produce the expected list by chance.
TEST_F(InputManagerTest, HeldKeysComeInSfmlKeyCodeOrderAfterTheWindowEvents) {
    input.holdKey(sf::Keyboard::Pause); // 100, the last code polled
    input.holdKey(sf::Keyboard::Space);
    input.holdKey(sf::Keyboard::A); // 0
    input.tapKey(sf::Keyboard::Q);
    const std::vector<Heard> expected = {
        Heard::key(KeyAction::pressed, Key::q),  Heard::key(KeyAction::released, Key::q),
        Heard::key(KeyAction::held, Key::a),     Heard::key(KeyAction::held, Key::space),
        Heard::key(KeyAction::held, Key::pause),
    };
    EXPECT_EQ(step(), expected);
}

// With cells of 7 x 15 pixels, (70, 30) is cell (10, 2), and (496, 914) gives 70.86 and 60.93, cut
// to (70, 60). The right button stays down after its press, so it is also reported as held, at the
// last pointer position. A move names no button.
TEST_F(InputManagerTest, MouseEventsCarryTheScreenCellOfTheirPixel) {
    input.clickPixel(70, 30);
    input.moveMouseToPixel(-3, -3);
    input.pressButtonAtPixel(496, 914, sf::Mouse::Right);
    const std::vector<Heard> expected = {
        Heard::mouse(MouseAction::clicked, MouseButton::left, {10, 2}),
        Heard::mouse(MouseAction::moved, MouseButton::undefined, {0, 0}),
        Heard::mouse(MouseAction::clicked, MouseButton::right, {70, 60}),
        Heard::mouse(MouseAction::held, MouseButton::right, {70, 60}),
    };
    EXPECT_EQ(step(), expected);
}

TEST_F(InputManagerTest, HeldButtonsComeInSfmlOrderAndExtraButtonsAreUndefined) {
    input.moveMouseToPixel(14, 45);
    // Pixel (14, 45) is cell (2, 3). This step's result is dropped on purpose: it takes the moved
    // event out of the way, so that the next step holds nothing but held buttons.
    step();
    for (const sf::Mouse::Button button :
         {sf::Mouse::XButton2, sf::Mouse::Middle, sf::Mouse::Left, sf::Mouse::XButton1, sf::Mouse::Right}) {
        input.holdButton(button);
    }
    const std::vector<Heard> expected = {
        Heard::mouse(MouseAction::held, MouseButton::left, {2, 3}),
        Heard::mouse(MouseAction::held, MouseButton::right, {2, 3}),
        Heard::mouse(MouseAction::held, MouseButton::middle, {2, 3}),
        Heard::mouse(MouseAction::held, MouseButton::undefined, {2, 3}),
        Heard::mouse(MouseAction::held, MouseButton::undefined, {2, 3}),
    };
    EXPECT_EQ(step(), expected);
}

// Input meant for another application never reaches the game: while the window is not focused no
// key or button counts as held, and losing focus lets go of every key the game saw held.
TEST_F(InputManagerTest, WithoutFocusNothingIsHeld) {
    // Focus goes before any key was heard as held, so there is nothing to release and even the
    // first step stays empty.
    input.loseFocus();
    input.holdKey(sf::Keyboard::W);
    input.holdButton(sf::Mouse::Left);
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(step().empty());
    // Keys and buttons still down when focus returns count as held at once. No pressed event is
    // made up for them.
    input.gainFocus();
    const std::vector<Heard> expected = {
        Heard::key(KeyAction::held, Key::w),
        Heard::mouse(MouseAction::held, MouseButton::left, {0, 0}),
    };
    EXPECT_EQ(step(), expected);
}

// W was pressed and Space merely held, yet both are released: what matters is that the game heard
// them as held. The right button gets no release event, and the second step shows that the keys
// are not released again.
TEST_F(InputManagerTest, LosingFocusReleasesEveryHeldKeyOnce) {
    input.pressKey(sf::Keyboard::W);
    input.holdKey(sf::Keyboard::Space);
    input.holdButton(sf::Mouse::Right);
    step();
    // The keys stay down in the other application.
    input.loseFocus();
    const std::vector<Heard> released = {Heard::key(KeyAction::released, Key::w),
                                         Heard::key(KeyAction::released, Key::space)};
    EXPECT_EQ(step(), released);
    EXPECT_TRUE(step().empty());
}

// Two things would release D here, the queued release and the loss of focus. Handling the first
// must take D off the held keys, or the second would report it again.
TEST_F(InputManagerTest, AKeyReleasedAsFocusGoesIsReleasedOnce) {
    input.pressKey(sf::Keyboard::D);
    step();
    input.releaseKey(sf::Keyboard::D);
    input.loseFocus();
    EXPECT_EQ(step(), std::vector<Heard>{Heard::key(KeyAction::released, Key::d)});
}

TEST_F(InputManagerTest, KeysAreHeardAsTheBindingsInForceHaveThem) {
    // A reference to the bindings in force, so the assign() below takes effect at the next poll.
    qv::KeyBindings& bindings = qv::KeyBindings::current();
    // A default-constructed set holds the usual keys. It is assigned back at the end so that the
    // changed binding does not stay in the shared object.
    const qv::KeyBindings usual;
    // The arrows drive as the letters do; both held drive once.
    input.holdKey(sf::Keyboard::Up);
    input.holdKey(sf::Keyboard::W);
    EXPECT_EQ(step(), std::vector<Heard>{Heard::key(KeyAction::held, Key::w)});
    input.releaseKey(sf::Keyboard::Up);
    input.releaseKey(sf::Keyboard::W);
    // Drains the release events of both keys, which would otherwise turn up in the next
    // comparison.
    step();
    // Driving up moved to I: I is heard as W, and W, bound to nothing, as no key the game knows.
    bindings.assign(qv::PlayerAction::driveUp, {sf::Keyboard::I});
    input.tapKey(sf::Keyboard::I);
    input.tapKey(sf::Keyboard::W);
    const std::vector<Heard> heard = {
        Heard::key(KeyAction::pressed, Key::w), Heard::key(KeyAction::released, Key::w),
        Heard::key(KeyAction::pressed, Key::undefined), Heard::key(KeyAction::released, Key::undefined)};
    EXPECT_EQ(step(), heard);
    bindings = usual;
}

// However much is down, a step reads the whole keyboard once and the pointer once: on a display
// server each read is a round trip, so reading key by key would cost a hundred round trips a step.
struct ReadCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    int keysDown;    // the first SFML key codes
    int keysHeard;   // held events a step: the keys of one game action (W and Up) count once
    int buttonsDown; // the first SFML buttons
    bool focused;
    int readsPerStep; // of the keyboard, and of the pointer
};

// Adds a parameter to the existing fixture. WithParamInterface is used because the fixture already
// derives from the GoogleTest base class, which TestWithParam would bring in a second time.
class InputReadTest : public InputManagerTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(InputReadTest, EachStepReadsTheKeyboardAndThePointerAtMostOnce) {
    const ReadCase& c = GetParam();
    for (int key = 0; key < c.keysDown; ++key) {
        input.holdKey(static_cast<sf::Keyboard::Key>(key));
    }
    for (int button = 0; button < c.buttonsDown; ++button) {
        input.holdButton(static_cast<sf::Mouse::Button>(button));
    }
    // Nothing has been polled yet, so no key was heard as held and losing focus produces no
    // releases: the expected count is 0.
    if (!c.focused) {
        input.loseFocus();
    }
    // The fake's read counters add up over the steps, so each pass compares with a running total:
    // with focus 1, 2 and 3 reads, without focus 0 every time.
    constexpr int steps = 3;
    for (int done = 1; done <= steps; ++done) {
        const std::vector<Heard> heard = step();
        // With all 101 keys and 5 buttons down, the four arrows merge with their letters, which
        // leaves 97 + 5 = 102 events.
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(c.focused ? c.keysHeard + c.buttonsDown : 0));
        EXPECT_EQ(input.getKeyboardReads(), done * c.readsPerStep);
        EXPECT_EQ(input.getPointerReads(), done * c.readsPerStep);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Held, InputReadTest,
    ::testing::Values(ReadCase{"Nothing", 0, 0, 0, true, 1}, ReadCase{"OneKey", 1, 1, 0, true, 1},
                      // The four arrow keys drive as W, A, S and D do.
                      ReadCase{"EveryKeyAndButton", sf::Keyboard::KeyCount, sf::Keyboard::KeyCount - 4,
                               sf::Mouse::ButtonCount, true, 1},
                      ReadCase{"EveryKeyWithoutFocus", sf::Keyboard::KeyCount, 0, 0, false, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(InputManagerTest, OtherWindowEventsAreConsumedAndIgnored) {
    for (const sf::Event::EventType type :
         {sf::Event::Closed, sf::Event::Resized, sf::Event::LostFocus, sf::Event::TextEntered,
          sf::Event::MouseWheelScrolled, sf::Event::MouseButtonReleased, sf::Event::MouseLeft}) {
        // Value-initialised, so that fields the manager might read beside the type are not
        // indeterminate.
        sf::Event event{};
        event.type = type;
        input.queueEvent(event);
    }
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(input.getQueuedEventCount(), 0);
}

// An empty result alone could also mean that the events were never read. The queue count shows
// that they were taken out, so they cannot pile up until somebody subscribes.
TEST_F(InputManagerTest, WithoutSubscribersEventsAreConsumedButReachNobody) {
    probe->unsubscribe(qv::keyboardEventType);
    probe->unsubscribe(qv::mouseEventType);
    input.tapKey(sf::Keyboard::W);
    input.holdKey(sf::Keyboard::S);
    input.clickPixel(1, 1);
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(input.getQueuedEventCount(), 0);
}

TEST_F(InputManagerTest, KeyboardSubscriptionAloneLetsOnlyKeyboardEventsThrough) {
    probe->unsubscribe(qv::mouseEventType);
    input.clickPixel(1, 1);
    input.tapKey(sf::Keyboard::D);
    const std::vector<Heard> expected = {Heard::key(KeyAction::pressed, Key::d),
                                         Heard::key(KeyAction::released, Key::d)};
    EXPECT_EQ(step(), expected);
}

TEST_F(InputManagerTest, TheRealSourceWithoutAWindowReportsNothing) {
    // Puts the manager back on its real source. TearDown() calls uninstall() again, so a second
    // call has to be harmless.
    input.uninstall();
    ASSERT_EQ(qv::GraphicsManager::getInstance().getWindow(), nullptr);
    EXPECT_TRUE(step().empty());
}

TEST_F(InputManagerTest, OnlyKeyboardAndMouseEventsMaySubscribeHere) {
    qv::InputManager& manager = qv::InputManager::getInstance();
    EXPECT_TRUE(manager.isValid(qv::keyboardEventType));
    EXPECT_TRUE(manager.isValid(qv::mouseEventType));
    EXPECT_FALSE(manager.isValid(qv::stepEventType));
    // The refusal is also logged. The text is matched literally, so rewording the message means
    // changing it here too.
    EXPECT_TRUE(qvtest::LogLines::contains("InputManager::isValid(): Event qv::step is not valid."));
}

// A plain TEST without the fixture, so nothing has started the graphics manager. The ASSERT
// catches an earlier test that left it running, which would make the refusal impossible to check.
TEST(InputManagerStartTest, RefusesToStartBeforeTheGraphicsManager) {
    ASSERT_FALSE(qv::GraphicsManager::getInstance().isStarted());
    EXPECT_EQ(qv::InputManager::getInstance().startUp(), -1);
    EXPECT_FALSE(qv::InputManager::getInstance().isStarted());
}

struct PixelCase {
    int pixelX;
    int pixelY;
    Position cell;
};

class InputPixelTest : public InputManagerTest, public ::testing::WithParamInterface<PixelCase> {};

// Division cuts toward zero instead of rounding down: -20 / 7 is -2 and not -3, and -3 lands in
// cell 0. Nothing is clamped either, so 600 / 7 gives 85 even if that is beyond the screen.
TEST_P(InputPixelTest, PixelsTruncateTowardZeroToCells) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(qv::InputManager::pixelToCell(c.pixelX, c.pixelY), c.cell);
}

// (6, 14) is the last pixel of the first cell and (7, 15) the first of its diagonal neighbour, so
// the pair pins down the cell size from both sides.
INSTANTIATE_TEST_SUITE_P(GameCells, InputPixelTest,
                         ::testing::Values(PixelCase{70, 30, {10, 2}}, PixelCase{-3, -3, {0, 0}},
                                           PixelCase{0, 0, {0, 0}}, PixelCase{6, 14, {0, 0}},
                                           PixelCase{7, 15, {1, 1}}, PixelCase{496, 914, {70, 60}},
                                           PixelCase{-20, 40, {-2, 2}}, PixelCase{40, -31, {5, -2}},
                                           PixelCase{600, 1000, {85, 66}}));

struct KeyCase {
    sf::Keyboard::Key sfml;
    Key key;
};

class InputKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

// This is the plain table, without the bindings: Up maps to Key::up here, although a poll reports
// a held Up as W.
TEST_P(InputKeyMapTest, MapsSfmlKeys) {
    EXPECT_EQ(qv::InputManager::mapKey(GetParam().sfml), GetParam().key);
}

// The keypad's Subtract and Add have engine keys, while Hyphen and Equal on the main block do not.
// Unknown is -1 in SFML, so the lookup must cope with a code below the first key.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputKeyMapTest,
    ::testing::Values(
        KeyCase{sf::Keyboard::Space, Key::space}, KeyCase{sf::Keyboard::Enter, Key::enter},
        KeyCase{sf::Keyboard::Escape, Key::escape}, KeyCase{sf::Keyboard::Tab, Key::tab},
        KeyCase{sf::Keyboard::Left, Key::left}, KeyCase{sf::Keyboard::Right, Key::right},
        KeyCase{sf::Keyboard::Up, Key::up}, KeyCase{sf::Keyboard::Down, Key::down},
        KeyCase{sf::Keyboard::Pause, Key::pause}, KeyCase{sf::Keyboard::Subtract, Key::minus},
        KeyCase{sf::Keyboard::Add, Key::plus}, KeyCase{sf::Keyboard::Tilde, Key::tilde},
        KeyCase{sf::Keyboard::Period, Key::period}, KeyCase{sf::Keyboard::Comma, Key::comma},
        KeyCase{sf::Keyboard::Slash, Key::slash}, KeyCase{sf::Keyboard::LControl, Key::leftControl},
        KeyCase{sf::Keyboard::RControl, Key::rightControl}, KeyCase{sf::Keyboard::LShift, Key::leftShift},
        KeyCase{sf::Keyboard::RShift, Key::rightShift}, KeyCase{sf::Keyboard::F1, Key::f1},
        KeyCase{sf::Keyboard::F12, Key::f12}, KeyCase{sf::Keyboard::A, Key::a},
        KeyCase{sf::Keyboard::E, Key::e}, KeyCase{sf::Keyboard::Z, Key::z},
        KeyCase{sf::Keyboard::Num1, Key::digit1}, KeyCase{sf::Keyboard::Num9, Key::digit9},
        KeyCase{sf::Keyboard::Num0, Key::digit0}, KeyCase{sf::Keyboard::LAlt, Key::undefined},
        KeyCase{sf::Keyboard::RSystem, Key::undefined}, KeyCase{sf::Keyboard::Menu, Key::undefined},
        KeyCase{sf::Keyboard::Semicolon, Key::undefined}, KeyCase{sf::Keyboard::Hyphen, Key::undefined},
        KeyCase{sf::Keyboard::Equal, Key::undefined}, KeyCase{sf::Keyboard::Backspace, Key::undefined},
        KeyCase{sf::Keyboard::Delete, Key::undefined}, KeyCase{sf::Keyboard::Multiply, Key::undefined},
        KeyCase{sf::Keyboard::Numpad5, Key::undefined}, KeyCase{sf::Keyboard::F13, Key::undefined},
        KeyCase{sf::Keyboard::F15, Key::undefined}, KeyCase{sf::Keyboard::Unknown, Key::undefined}));

// Both extra buttons end up as undefined, so the game cannot tell them apart.
TEST(InputButtonMapTest, MapsSfmlButtons) {
    EXPECT_EQ(qv::InputManager::mapButton(sf::Mouse::Left), MouseButton::left);
    EXPECT_EQ(qv::InputManager::mapButton(sf::Mouse::Right), MouseButton::right);
    EXPECT_EQ(qv::InputManager::mapButton(sf::Mouse::Middle), MouseButton::middle);
    EXPECT_EQ(qv::InputManager::mapButton(sf::Mouse::XButton1), MouseButton::undefined);
    EXPECT_EQ(qv::InputManager::mapButton(sf::Mouse::XButton2), MouseButton::undefined);
}

} // namespace
