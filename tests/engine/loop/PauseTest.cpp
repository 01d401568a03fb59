/*
 * Runs the game loop one step at a time on a fake clock and fake input, and checks pausing, the
 * volume and palette keys, and the text drawn for them. A queued key takes effect in the next game
 * step; the probe object shows what reached the world, and the cell recorder shows what was drawn.
 * A pause can be set only after setPausable(true), so tests that pause call that first. Game,
 * graphics and volume are shared singletons, so what a test changes in them has to be put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Audio/Listener.hpp>

#include <qv/graphics/CellRecorder.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/Palette.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/ScreenNotes.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/WorldManager.h>

#include "FakeClock.h"
#include "FakeInputSource.h"
#include "WorldFixture.h"

namespace {

using qvtest::ProbeObject;

// The loop on a fake clock and fake input, with one moving, animated object that hears every step,
// key and mouse event.
class PauseTest : public qvtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        game.setClock(&clock);
        input.install();
        // Two frames and a delay of 1 make the animation advance each step, so a single step
        // always changes the frame index.
        sprite.pushFrame(qv::Frame(1, 1, "a", "0", "3"));
        sprite.pushFrame(qv::Frame(1, 1, "b", "0", "3"));
        mover = new ProbeObject(qv::CollisionKind::intangible, qv::Position(40, 10));
        mover->subscribe(qv::stepEventType);
        mover->subscribe(qv::keyboardEventType);
        mover->subscribe(qv::mouseEventType);
        // One row down per step, which is what the position check after resuming counts on.
        mover->setVelocityY(1.0f);
        mover->setSprite(&sprite);
        mover->setFrameDelay(1);
        qv::GraphicsManager::getInstance().setCellRecorder(&recorder);
    }
    // The clock, input and recorder were handed over as pointers to fixture members, so they are
    // detached before those members go. setPausable(false) also ends a pause that a test left on.
    void TearDown() override {
        qv::GraphicsManager::getInstance().setCellRecorder(nullptr);
        game.setPausable(false);
        input.uninstall();
        game.setClock(nullptr);
        WorldFixture::TearDown();
    }

    // Press and release are both queued before a single step, so the key acts once and is not down
    // when the step polls for held keys.
    void tap(sf::Keyboard::Key key) {
        input.tapKey(key);
        game.step();
    }

    // The text drawn on the view's row, over the view's width.
    std::string drawnRow(int viewRow) const {
        // The recorder counts in screen cells, so the view's corner is added to turn a row of the
        // view into a row of the screen.
        const qv::Box view = qv::WorldManager::getInstance().getViewBox();
        return recorder.textAt(view.corner.x, view.corner.y + viewRow, view.width);
    }

    qv::GameManager& game = qv::GameManager::getInstance();
    qvtest::FakeClock clock;
    qvtest::FakeInputSource input;
    // Objects are given the address of a sprite, so both sprites are members and last through
    // TearDown(), not just through a test body.
    qv::Sprite sprite{2};
    qv::Sprite crossSprite{1};
    qv::CellRecorder recorder;
    ProbeObject* mover = nullptr;
};

TEST_F(PauseTest, APausedStepChangesNothingAndTheWorldGoesOnFromThereAfterwards) {
    game.setPausable(true);
    input.pressKey(sf::Keyboard::W);
    input.pressButtonAtPixel(10, 10);
    game.step();
    game.setPaused(true);
    mover->received.clear();
    // The state is noted after one normal step with W and the button down, so the paused steps are
    // compared with a world already in motion.
    const qv::Position where = mover->getPosition();
    const int frame = mover->getFrameIndex();
    const int steps = game.getStepCount();

    for (int i = 0; i < 5; ++i) {
        input.tapKey(sf::Keyboard::Space);
        input.moveMouseToPixel(100, 100);
        game.step();
    }
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(mover->received.empty()) << mover->received.front();
    EXPECT_EQ(mover->getPosition(), where);
    EXPECT_EQ(mover->getFrameIndex(), frame);
    EXPECT_EQ(game.getStepCount(), steps);
    // The loop still presents and keeps its pace.
    EXPECT_EQ(clock.getSleepCalls(), 6);

    game.setPaused(false);
    game.step();
    // One each: the taps and moves made during the pause are gone, not saved up and delivered on
    // resuming.
    EXPECT_EQ(mover->countOf(qv::stepEventType), 1);
    EXPECT_EQ(mover->countOf(qv::keyboardEventType), 1); // W, still held
    EXPECT_EQ(mover->countOf(qv::mouseEventType), 1);    // the button, still held
    EXPECT_EQ(mover->getPosition(), qv::Position(where.x, where.y + 1));
    EXPECT_NE(mover->getFrameIndex(), frame);
    EXPECT_EQ(game.getStepCount(), steps + 1);
}

TEST_F(PauseTest, PauseKeysToggleOnlyWhilePausableAndTheWorldNeverHearsThem) {
    for (const sf::Keyboard::Key key : {sf::Keyboard::P, sf::Keyboard::Pause, sf::Keyboard::Escape}) {
        SCOPED_TRACE(key);
        game.setPausable(false);
        mover->received.clear();
        tap(key);
        EXPECT_FALSE(game.isPaused());
        // Where nothing can pause, the key is an ordinary key: pressed and released.
        EXPECT_EQ(mover->countOf(qv::keyboardEventType), 2);

        game.setPausable(true);
        tap(key);
        EXPECT_TRUE(game.isPaused());
        tap(key);
        EXPECT_FALSE(game.isPaused());
        // Cleared once the game runs again, so the next step would show a pause key that reaches
        // the world late.
        mover->received.clear();
        game.step();
        EXPECT_EQ(mover->countOf(qv::keyboardEventType), 0);
    }
}

// Losing focus pauses only in a pausable phase, and regaining it does not resume: that takes a
// pause key, so the game does not run on before the player is ready.
TEST_F(PauseTest, LeavingTheWindowPausesAndComingBackLeavesItPaused) {
    input.loseFocus();
    game.step();
    EXPECT_FALSE(game.isPaused()) << "the menus have nothing to pause";
    input.gainFocus();
    game.step();

    game.setPausable(true);
    input.loseFocus();
    game.step();
    EXPECT_TRUE(game.isPaused());
    input.gainFocus();
    game.step();
    EXPECT_TRUE(game.isPaused());
    tap(sf::Keyboard::P);
    EXPECT_FALSE(game.isPaused());
}

// Ending the phase must clear the pause itself, since a game that cannot be paused ignores the
// pause keys and would stay stuck. A later setPaused(true) is ignored for the same reason.
TEST_F(PauseTest, EndingThePausablePhaseEndsThePause) {
    game.setPausable(true);
    game.setPaused(true);
    game.setPausable(false);
    EXPECT_FALSE(game.isPaused());
    game.setPaused(true);
    EXPECT_FALSE(game.isPaused());
}

TEST_F(PauseTest, ThePausedPictureSaysSoAndHowToResume) {
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    game.setPausable(true);
    game.step();
    EXPECT_EQ(drawnRow(view.height / 2 - 1).find(qv::ScreenNotes::pausedText), std::string::npos);
    tap(sf::Keyboard::P);
    // Drops what the step of the tap drew, so the rows read below come from a step that was paused
    // from start to end.
    recorder.clear();
    game.step();
    const std::string banner = drawnRow(view.height / 2 - 1);
    const std::string hint = drawnRow(view.height / 2 + 1);
    ASSERT_NE(banner.find(qv::ScreenNotes::pausedText), std::string::npos) << banner;
    ASSERT_NE(hint.find(qv::ScreenNotes::resumeText), std::string::npos) << hint;
    // Centred: as much room on either side, give or take the odd cell.
    const int left = static_cast<int>(banner.find(qv::ScreenNotes::pausedText));
    // The room left after the text. In a view 20 wide, a text of 7 starting at 6 leaves 7 on the
    // right; the odd cell cannot be split, hence the tolerance of 1.
    const int right = view.width - left - static_cast<int>(std::string(qv::ScreenNotes::pausedText).size());
    EXPECT_LE(std::abs(left - right), 1);
}

TEST_F(PauseTest, TheBannerSitsOnAPanelThatHidesWhatLiesBetweenItsLines) {
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const qv::Position centre(view.corner.x + view.width / 2, view.corner.y + view.height / 2);
    // Where the game's reticle starts.
    crossSprite.pushFrame(qv::Frame(1, 1, "+", "1", "8"));
    // Sits on the blank row between banner and hint, where it would show through if the panel drew
    // its lines of text alone.
    auto* cross = new ProbeObject(qv::CollisionKind::intangible, centre);
    cross->setSprite(&crossSprite);
    game.setPausable(true);
    tap(sf::Keyboard::P);
    recorder.clear();
    game.step();
    // From the rule above the banner to the rule below the hint, the panel is what shows.
    for (int dy = -2; dy <= 2; ++dy) {
        SCOPED_TRACE(dy);
        for (int dx = -5; dx <= 5; ++dx) {
            // The last cell drawn at a place is the one that stays visible, so this tells whether
            // the panel came after the cross.
            const qv::DrawnCell* cell = recorder.lastAt(centre.x + dx, centre.y + dy);
            ASSERT_NE(cell, nullptr);
            if (dy == 0) {
                EXPECT_TRUE(cell->onTile);
                EXPECT_EQ(cell->ch, ' ');
                EXPECT_EQ(cell->background, qv::WHITE);
            }
        }
    }
    EXPECT_NE(drawnRow(view.height / 2 - 2).find("==========="), std::string::npos);
    EXPECT_NE(drawnRow(view.height / 2 + 2).find("==========="), std::string::npos);
}

struct VolumeCase {
    const char* name;
    std::vector<sf::Keyboard::Key> keys;
    // What SFML's listener must be set to, in percent. It is 0 while muted, although the level
    // itself is kept.
    int listenerVolume;
    const char* note;
};

// Each tap moves the level by 10, limited to 0 and 100: twelve taps down from 100 stop at 0
// instead of reaching -20. Muting after one tap gives 0, and unmuting returns to 90. A minus while
// muted lifts the mute and lowers the level in one go, from 100 to 90.
TEST_F(PauseTest, VolumeKeysSetTheListenerAndSaySoForAMoment) {
    using K = sf::Keyboard;
    const VolumeCase cases[] = {
        {"main_minus", {K::Hyphen}, 90, "Volume 90 %"},
        {"keypad_minus_twice", {K::Subtract, K::Subtract}, 80, "Volume 80 %"},
        {"plus_stops_at_full", {K::Equal, K::Add}, 100, "Volume 100 %"},
        {"mute", {K::Hyphen, K::M}, 0, "Muted"},
        {"unmute_keeps_the_level", {K::Hyphen, K::M, K::M}, 90, "Volume 90 %"},
        {"minus_lifts_the_mute", {K::M, K::Subtract}, 90, "Volume 90 %"},
        {"down_to_silence", std::vector<K::Key>(12, K::Subtract), 0, "Volume 0 %"},
    };
    qv::MasterVolume& volume = qv::ResourceManager::getInstance().getVolume();
    for (const VolumeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The volume outlives each case, so without this reset a case would start from the level
        // or mute of the one before.
        volume.set(qv::MasterVolume::loudest, false);
        for (const sf::Keyboard::Key key : test.keys) {
            tap(key);
        }
        EXPECT_EQ(sf::Listener::getGlobalVolume(), static_cast<float>(test.listenerVolume));
        EXPECT_EQ(game.getNotes().noteAt(clock.nowMs()), test.note);
        recorder.clear();
        game.step();
        EXPECT_NE(drawnRow(4).find(test.note), std::string::npos) << drawnRow(4);
    }
    // Moves the fake clock past the note's display time, so its end is tested without waiting.
    clock.advance(qv::ScreenNotes::noteMs);
    recorder.clear();
    game.step();
    EXPECT_EQ(game.getNotes().noteAt(clock.nowMs()), "");
    EXPECT_EQ(drawnRow(4).find("Volume"), std::string::npos);
    volume.set(qv::MasterVolume::loudest, false);
}

TEST_F(PauseTest, ThePaletteKeyStepsThroughEveryPaletteSayingWhichAndPausedToo) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    game.setPausable(true);
    const std::vector<qv::Palette>& palettes = qv::Palette::all();
    // Counts from 1 because the first tap leaves palette 0, and the modulo brings the last tap
    // back to it: with three palettes the order is 1, 2, 0. This needs the first palette to be in
    // force at the start.
    for (std::size_t i = 1; i <= palettes.size(); ++i) {
        const std::string& name = palettes[i % palettes.size()].getName();
        SCOPED_TRACE(name);
        // Every other one while paused: colours can be tried on a still picture.
        game.setPaused(i % 2 == 0);
        tap(sf::Keyboard::F9);
        EXPECT_EQ(graphics.getPalette().getName(), name);
        EXPECT_EQ(game.getNotes().noteAt(clock.nowMs()), "Palette: " + name);
        recorder.clear();
        game.step();
        EXPECT_NE(drawnRow(4).find("Palette: " + name), std::string::npos) << drawnRow(4);
    }
    // The full round ends on the palette it began with, so the shared graphics manager needs no
    // reset.
    EXPECT_EQ(graphics.getPalette().getName(), "standard");
    game.setPaused(false);
}

} // namespace
