/*
 * Checks how the state of gamepads becomes keyboard and mouse input. A fake source supplies the
 * pads, and the GamepadInputSource around it adds their key events, held keys, mouse button and
 * pointer to what the fake reports itself. A typical test sets the pads, takes a step and looks at
 * what changed, because presses and releases appear only when a control starts or stops being
 * held. Key and pad bindings are shared by the whole process, so the fixture restores them. The
 * last test needs no pads and checks the names of controls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/GamepadInputSource.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/PadBindings.h>
#include <qv/replay/RecordingInputSource.h>
#include <qv/replay/Replay.h>
#include <qv/world/EventKeyboard.h>

#include "FakeInputSource.h"
#include "WorldFixture.h"

namespace {

using J = sf::Joystick;
using K = sf::Keyboard;
using qv::PadState;

// The pad is taken by value and the changed copy returned, so calls can be nested to set several
// controls. Positions run from -100 to 100, as SFML reports them.
PadState leaning(J::Axis axis, float position, PadState pad = PadState()) {
    pad.axes[static_cast<std::size_t>(axis)] = position;
    return pad;
}

PadState pressing(int button, PadState pad = PadState()) {
    pad.buttons.set(static_cast<std::size_t>(button));
    return pad;
}

// The ids select the button layout. Button 7 holds P on a pad without ids, the gun on dualShock4
// and Space on switchPro.
PadState madeBy(unsigned int vendorId, unsigned int productId, PadState pad) {
    pad.vendorId = vendorId;
    pad.productId = productId;
    return pad;
}

// The analogue triggers rest at the far end of their axes.
PadState atRest() {
    return leaning(J::Z, -100.0f, leaning(J::R, -100.0f));
}

const PadState dualShock4 = madeBy(0x054c, 0x05c4, atRest());
// No trigger axes are set here: this pad's ZL and ZR are tested as buttons 7 and 8.
const PadState switchPro = madeBy(0x057e, 0x2009, PadState());

// What one step of the input manager's polling got: the events, then the keys and the pointer.
struct Step {
    std::vector<sf::Event> events;
    qv::HeldKeys keys;
    qv::PointerState pointer;
};

// Headless graphics (a 497 x 915 picture), a fake's pads folded in by a GamepadInputSource.
class GamepadInputSourceTest : public qvtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The mode must be set before startUp(), so that no window is opened. A failed ASSERT in
        // SetUp() keeps the test body from running.
        qv::GraphicsManager::getInstance().setHeadless(true);
        ASSERT_EQ(qv::GraphicsManager::getInstance().startUp(), 0);
    }

    void TearDown() override {
        // current() gives a reference to the bindings in force, so assigning a freshly made set
        // brings the defaults back.
        qv::KeyBindings::current() = qv::KeyBindings();
        qv::PadBindings::current() = qv::PadBindings();
        // The graphics are shut down while still headless, in the reverse order of SetUp().
        qv::GraphicsManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().setHeadless(false);
        WorldFixture::TearDown();
    }

    Step step() {
        Step step;
        sf::Event event;
        // The queue is emptied before the keys and the pointer are read; an event left in it would
        // turn up in the next step and spoil the counts.
        while (pads.pollEvent(event)) {
            step.events.push_back(event);
        }
        step.keys = pads.readHeldKeys();
        step.pointer = pads.readPointer();
        return step;
    }

    // Members are constructed in the order they are declared, so the fake must stand before the
    // source that wraps it.
    qvtest::FakeInputSource fake;
    qv::GamepadInputSource pads{fake};
};

bool isKeyEvent(const sf::Event& event, sf::Event::EventType type, K::Key key) {
    // sf::Event holds a union in which key is valid only for key events, so the type is tested
    // first.
    return event.type == type && event.key.code == key;
}

struct ControlCase {
    const char* name;
    PadState pad;
    K::Key key; // held, with a press as it goes down and a release as it goes up; Unknown for none
    bool gun;   // the left mouse button held
};

TEST_F(GamepadInputSourceTest, EachControlHoldsItsActionsKeyOrTheGunUntilItGoesBack) {
    // Besides the layouts, the cases pin the limits: a stick at 60 counts but one at -30 does not,
    // a trigger at rest at -100 holds nothing, and neither does a NaN position, with which
    // ordinary comparisons are false.
    const ControlCase cases[] = {
        {"left_stick_up", leaning(J::Y, -100.0f, atRest()), K::W, false},
        {"left_stick_left", leaning(J::X, -100.0f), K::A, false},
        {"left_stick_down_half_way", leaning(J::Y, 60.0f), K::S, false},
        {"left_stick_within_its_dead_zone", leaning(J::Y, -30.0f), K::Unknown, false},
        {"dpad_up", leaning(J::PovY, -100.0f), K::W, false},
        {"dpad_right", leaning(J::PovX, 100.0f), K::D, false},
        {"south_button", pressing(0), K::Enter, false},
        {"start", pressing(7), K::P, false},
        {"left_trigger", leaning(J::Z, 100.0f), K::Space, false},
        {"left_shoulder", pressing(4, atRest()), K::Space, false},
        {"right_trigger", leaning(J::R, 100.0f), K::Unknown, true},
        {"right_shoulder", pressing(5, atRest()), K::Unknown, true},
        {"triggers_at_rest", atRest(), K::Unknown, false},
        {"confused_axis", leaning(J::Y, std::nanf("")), K::Unknown, false},
        // Another pad's buttons: the same number does another thing.
        {"playstation_options", pressing(9, dualShock4), K::P, false},
        {"playstation_r2_button", pressing(7, dualShock4), K::Unknown, true},
        {"switch_plus", pressing(10, switchPro), K::P, false},
        {"switch_zl", pressing(7, switchPro), K::Space, false},
        {"switch_zr", pressing(8, switchPro), K::Unknown, true},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.setPads({c.pad});
        // Three steps for each case: the control goes down, stays down, and is let go by
        // unplugging the pad. The press belongs to the first step alone, the second still holds
        // the key without an event, and the third brings the release.
        const Step down = step();
        const Step still = step();
        fake.setPads({});
        const Step up = step();
        // Unknown is -1 in SFML and cannot index the held keys, so these cases check that there
        // are none.
        if (c.key == K::Unknown) {
            EXPECT_TRUE(down.keys.none() && still.keys.none());
            EXPECT_TRUE(down.events.empty() && up.events.empty());
        } else {
            // The ASSERT protects the access to the first element; if it fails, the remaining
            // cases are not run.
            ASSERT_EQ(down.events.size(), 1u);
            EXPECT_TRUE(isKeyEvent(down.events[0], sf::Event::KeyPressed, c.key));
            EXPECT_TRUE(down.keys[c.key] && still.keys[c.key]);
            // One key in all: a control must not hold the key of a second action as well.
            EXPECT_EQ(down.keys.count(), 1u);
            EXPECT_TRUE(still.events.empty());
            ASSERT_EQ(up.events.size(), 1u);
            EXPECT_TRUE(isKeyEvent(up.events[0], sf::Event::KeyReleased, c.key));
        }
        // Checked for the key cases too, since a control that holds a key must not fire the gun.
        EXPECT_EQ(down.pointer.buttons[sf::Mouse::Left], c.gun);
        EXPECT_EQ(still.pointer.buttons[sf::Mouse::Left], c.gun);
        EXPECT_TRUE(up.keys.none());
        EXPECT_FALSE(up.pointer.buttons[sf::Mouse::Left]);
    }
}

TEST_F(GamepadInputSourceTest, PadsPluggedInOrOutCountFromTheNextStepAndTwoHoldAnActionOnce) {
    const PadState up = leaning(J::Y, -100.0f);
    fake.setPads({up});
    EXPECT_TRUE(step().keys[K::W]);
    // A second pad holding the same thing changes nothing; unplugging either leaves it held.
    fake.setPads({up, leaning(J::PovY, -100.0f)});
    Step both = step();
    EXPECT_TRUE(both.events.empty());
    // The pad with the stick is gone and the one with the d-pad now stands first in the list. W
    // must pass from one to the other without a release and a new press.
    fake.setPads({leaning(J::PovY, -100.0f)});
    Step one = step();
    EXPECT_TRUE(one.events.empty());
    EXPECT_TRUE(one.keys[K::W]);
    fake.setPads({});
    Step none = step();
    // Two pads have held W, but there is a single release, when the last of them lets go.
    ASSERT_EQ(none.events.size(), 1u);
    EXPECT_TRUE(isKeyEvent(none.events[0], sf::Event::KeyReleased, K::W));
}

TEST_F(GamepadInputSourceTest, TheSourcesOwnEventsComeFirstAndThePadsAreReadOncePerStep) {
    fake.tapKey(K::Q);
    fake.setPads({pressing(0)});
    const Step first = step();
    // The tap gives a press and a release of Q, and the pad's press of Enter follows as the third
    // event.
    ASSERT_EQ(first.events.size(), 3u);
    EXPECT_TRUE(isKeyEvent(first.events[0], sf::Event::KeyPressed, K::Q));
    EXPECT_TRUE(isKeyEvent(first.events[1], sf::Event::KeyReleased, K::Q));
    EXPECT_TRUE(isKeyEvent(first.events[2], sf::Event::KeyPressed, K::Enter));
    step();
    // Each step makes several calls to the source, yet two steps read the pads only twice, so the
    // events, keys and pointer of a step come from the same reading.
    EXPECT_EQ(fake.getPadReads(), 2);
}

TEST_F(GamepadInputSourceTest, WithoutFocusThePadsDoNothingAndWithItAgainTheyCountAtOnce) {
    // The loss of focus arrives as an event, so the source learns of it while the step empties the
    // queue.
    fake.loseFocus();
    fake.setPads({leaning(J::X, 100.0f)});
    const Step away = step();
    EXPECT_EQ(away.events.size(), 1u); // the focus event alone
    EXPECT_TRUE(away.keys.none());
    // Without focus the pads are not even read, which is more than ignoring what they report.
    EXPECT_EQ(fake.getPadReads(), 0);
    fake.gainFocus();
    const Step back = step();
    // The first event is the gain of focus. The stick was already leaning while the window was
    // away, and its press still comes in this same step.
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_TRUE(isKeyEvent(back.events[1], sf::Event::KeyPressed, K::D));
}

TEST_F(GamepadInputSourceTest, APadHoldsTheKeysInForceAndTheControlsTheKeysFileGave) {
    qv::KeyBindings::current().assign(qv::PlayerAction::driveUp, {K::I, K::Up});
    // The cannon on the south button, choosing moved off it, as keys.txt would have them.
    qv::PadBindings::current().assign(qv::PadAction::fireCannon,
                                      {qv::PadControl{qv::PadControl::Kind::button, 0}});
    qv::PadBindings::current().assign(qv::PadAction::choose,
                                      {qv::PadControl{qv::PadControl::Kind::button, 1}});
    fake.setPads({leaning(J::Y, -100.0f, pressing(0))});
    const Step held = step();
    EXPECT_TRUE(held.keys[K::I]);
    EXPECT_TRUE(held.keys[K::Space]);
    EXPECT_FALSE(held.keys[K::Enter]) << "the south button no longer chooses";
    EXPECT_EQ(held.keys.count(), 2u);
}

// The pointer the pads move: where the last MouseMoved event put it.
sf::Vector2i lastMove(const Step& step, sf::Vector2i before) {
    // The last of several moves wins. A step without one returns the old position, so callers can
    // pass in where the pointer was.
    for (const sf::Event& event : step.events) {
        if (event.type == sf::Event::MouseMoved) {
            before = sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
        }
    }
    return before;
}

TEST_F(GamepadInputSourceTest, TheRightStickMovesThePointerFromWhereTheMouseLeftItAndNoFurtherThanTheWindow) {
    // Half the size in whole pixels: 497 / 2 = 248 and 915 / 2 = 457.
    const sf::Vector2i middle(248, 457); // of the 497 x 915 picture, where the reticle starts
    fake.setPads({leaning(J::U, 100.0f)});
    const sf::Vector2i fullLean = lastMove(step(), middle);
    EXPECT_GT(fullLean.x, middle.x + 5);
    EXPECT_NEAR(fullLean.y, middle.y, 1);
    fake.setPads({leaning(J::U, 50.0f)});
    const Step halfLean = step();
    // Both are the distance of a single step, so half a lean must move the pointer more slowly
    // than a full one.
    EXPECT_LT(lastMove(halfLean, fullLean).x - fullLean.x, fullLean.x - middle.x);
    // The position read directly and the one in the event must agree within the same step.
    EXPECT_EQ(halfLean.pointer.pixel, lastMove(halfLean, fullLean));
    // Across the window in a few seconds, and no further.
    fake.setPads({leaning(J::U, 100.0f), leaning(J::V, 100.0f)});
    sf::Vector2i at = fullLean;
    // From near the middle, 100 steps have to cover some 240 pixels across and 457 down, with one
    // pad pushing along each axis.
    for (int i = 0; i < 100; ++i) {
        at = lastMove(step(), at);
    }
    // Pixels count from 0, so the last one is the size less 1: 497 - 1 = 496 and 915 - 1 = 914.
    EXPECT_EQ(at, sf::Vector2i(496, 914));
    EXPECT_TRUE(step().events.empty()) << "a pointer at the edge does not move";
    // The mouse takes over, and the pad goes on from there.
    fake.setPads({});
    fake.moveMouseToPixel(10, 20);
    EXPECT_EQ(step().pointer.pixel, sf::Vector2i(10, 20));
    fake.setPads({leaning(J::U, -100.0f)});
    const Step left = step();
    // One step to the left from x = 10 would pass the edge, so the pointer stops at 0 and keeps
    // the mouse's y of 20. The fallback given here is (0, 0), so a y of 20 also proves that a move
    // event came.
    EXPECT_EQ(lastMove(left, {}), sf::Vector2i(0, 20));
    EXPECT_EQ(left.pointer.pixel, sf::Vector2i(0, 20));
}

TEST_F(GamepadInputSourceTest, StartPausesAndResumesThroughTheShortcutsTheWorldNeverHearingIt) {
    qv::InputManager& input = qv::InputManager::getInstance();
    ASSERT_EQ(input.startUp(), 0);
    input.setInputSource(&pads);
    qv::GameManager& game = qv::GameManager::getInstance();
    game.setPausable(true);
    int keysHeard = 0;
    auto* probe = new qvtest::ProbeObject; // the world deletes it
    probe->subscribe(qv::keyboardEventType);
    probe->onEvent = [&keysHeard](qvtest::ProbeObject&, const qv::Event& event) {
        // The comparison adds 0 or 1. The type is tested first, so the cast is made only for
        // keyboard events, and releases are not counted.
        keysHeard += event.getTypeName() == qv::keyboardEventType &&
                     static_cast<const qv::EventKeyboard&>(event).getAction() == qv::KeyAction::pressed;
    };
    // Button 7 is start on a pad without ids and holds P, the key that pauses.
    const PadState start = pressing(7);
    for (const bool paused : {true, false}) {
        fake.setPads({start});
        input.pollInput();
        EXPECT_EQ(game.isPaused(), paused);
        // The button must be let go between the rounds: held on, it would give no second press,
        // and the game would stay paused.
        fake.setPads({});
        input.pollInput();
    }
    EXPECT_EQ(keysHeard, 0);
    game.setPausable(false);
    // The input manager outlives the fixture and must not keep a pointer to its source. The
    // pausable flag is undone for the same reason, as it stays in the singleton.
    input.setInputSource(nullptr);
    input.shutDown();
}

TEST_F(GamepadInputSourceTest, ARecordingKeepsThePadAsTheKeysAndButtonsItHeld) {
    // The recorder wraps the pad source, not the fake, so it sees the input after the pads have
    // been turned into keys and buttons.
    qv::RecordingInputSource recording(&pads);
    qv::Replay replay;
    recording.start(&replay);
    fake.setPads({leaning(J::Y, -100.0f, leaning(J::R, 100.0f))});
    for (int i = 0; i < 2; ++i) {
        sf::Event event;
        // The events themselves are not needed; the loop only empties the queue, as a step does
        // before the keys and the pointer are read.
        while (recording.pollEvent(event)) {
        }
        recording.readHeldKeys();
        recording.readPointer();
    }
    recording.stop();
    // back() is undefined on an empty container, so the test stops here if nothing was recorded.
    ASSERT_FALSE(replay.runs().empty());
    const qv::InputFrame& frame = replay.runs().back().frame;
    EXPECT_TRUE(frame.keys[K::W]);
    EXPECT_EQ(frame.keys.count(), 1u);
    // The buttons are a bit mask with one bit for each mouse button. Left is 0 in SFML, so the
    // right trigger alone gives 1 << 0 = 1.
    EXPECT_EQ(frame.buttons, 1u << sf::Mouse::Left);
}

TEST(PadBindingsTest, EveryControlNameReadsBackAsItsControl) {
    using Kind = qv::PadControl::Kind;
    for (const Kind kind : {Kind::button, Kind::axisPlus, Kind::axisMinus}) {
        const int count = kind == Kind::button ? J::ButtonCount : J::AxisCount;
        for (int index = 0; index < count; ++index) {
            const qv::PadControl control{kind, index};
            const std::string name = qv::PadBindings::nameOf(control);
            // It starts as a control that cannot exist, index -1, so a lookup that reports success
            // without filling it in fails the comparison.
            qv::PadControl read{Kind::button, -1};
            EXPECT_TRUE(qv::PadBindings::controlNamed(name, read)) << name;
            EXPECT_TRUE(read == control) << name;
        }
    }
    qv::PadControl unknown;
    // SFML counts 32 buttons, 0 to 31, so this is one past the last.
    EXPECT_FALSE(qv::PadBindings::controlNamed("Button32", unknown));
    // SFML has the axes X, Y, Z, R, U, V, PovX and PovY, but no W.
    EXPECT_FALSE(qv::PadBindings::controlNamed("W+", unknown));
    // assign() must refuse an index equal to the number of axes, because the last valid one is
    // AxisCount - 1.
    EXPECT_FALSE(
        qv::PadBindings().assign(qv::PadAction::choose, {qv::PadControl{Kind::axisPlus, J::AxisCount}}));
}

} // namespace
