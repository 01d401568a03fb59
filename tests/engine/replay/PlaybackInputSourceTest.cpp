// A replay is a past player's input. Played back through the input manager it is heard on the
// usual keys, whatever keys the player watching has, and its presses of the comforts (mute, volume,
// palette, fullscreen) change nothing, though the world hears them as it did; its pause keys still
// pause, for pausing was part of the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/Palette.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/Shortcuts.h>
#include <qv/replay/PlaybackInputSource.h>
#include <qv/replay/Replay.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/EventKeyboard.h>

#include "FakeInputSource.h"
#include "InputFixture.h"

namespace {

using K = sf::Keyboard;

using Heard = qvtest::HeardKey;

// The key events the world hears, and how many changes the comforts reported.
class PlaybackInputSourceTest : public qvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        qv::Shortcuts::setChangeListener([this] { ++comfortChanges; });
    }

    void TearDown() override {
        qv::Shortcuts::setChangeListener(nullptr);
        qv::ResourceManager::getInstance().getVolume().set(qv::MasterVolume::loudest, false);
        qv::GraphicsManager::getInstance().setPalette(qv::Palette::standard());
        qv::GameManager::getInstance().setPaused(false);
        qv::GameManager::getInstance().setPausable(false);
        InputFixture::TearDown();
    }

    // Every frame of the replay through the input manager, as the loop polls it.
    void play(const qv::Replay& replay) {
        qv::PlaybackInputSource playback(replay);
        qv::InputManager& input = qv::InputManager::getInstance();
        input.setInputSource(&playback);
        while (!playback.isExhausted()) {
            input.pollInput();
        }
        input.setInputSource(nullptr);
    }

    // The same presses from someone at the keyboard, in one step.
    void playLive(const std::vector<sf::Event>& presses) {
        qvtest::FakeInputSource live;
        live.install();
        for (const sf::Event& press : presses) {
            live.queueEvent(press);
        }
        qv::InputManager::getInstance().pollInput();
        live.uninstall();
    }

    int comfortChanges = 0;
};

sf::Event pressOf(K::Key key, bool alt = false) {
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = key;
    event.key.alt = alt;
    return event;
}

qv::RecordedEvent recordedPressOf(K::Key key, bool alt = false) {
    qv::RecordedEvent event;
    event.kind = qv::RecordedEvent::Kind::keyPressed;
    event.code = key;
    event.modifiers = alt ? qv::RecordedEvent::alt : 0;
    return event;
}

// One frame with these presses and held keys, then one with nothing.
qv::Replay replayOf(const std::vector<qv::RecordedEvent>& presses, const std::vector<K::Key>& held = {}) {
    qv::Replay replay;
    qv::InputFrame frame;
    frame.events = presses;
    for (const K::Key key : held) {
        frame.keys.set(static_cast<std::size_t>(key));
    }
    replay.appendFrame(frame);
    replay.appendFrame(qv::InputFrame());
    return replay;
}

TEST_F(PlaybackInputSourceTest, TheRecordingsComfortKeysChangeNothingWhileTheWorldHearsThemAsItDid) {
    struct Press {
        K::Key key;
        bool alt;
    };
    const Press presses[] = {{K::M, false},     {K::Hyphen, false}, {K::Subtract, false}, {K::Equal, false},
                             {K::Add, false},   {K::F9, false},     {K::F11, false},      {K::Enter, true}};
    std::vector<sf::Event> live;
    std::vector<qv::RecordedEvent> recorded;
    for (const Press& press : presses) {
        live.push_back(pressOf(press.key, press.alt));
        recorded.push_back(recordedPressOf(press.key, press.alt));
    }
    qv::MasterVolume& volume = qv::ResourceManager::getInstance().getVolume();
    volume.set(50, false);
    const std::string palette = qv::GraphicsManager::getInstance().getPalette().getName();

    play(replayOf(recorded));
    EXPECT_EQ(comfortChanges, 0);
    EXPECT_EQ(volume.getLevel(), 50);
    EXPECT_FALSE(volume.isMuted());
    EXPECT_EQ(qv::GraphicsManager::getInstance().getPalette().getName(), palette);
    const std::vector<Heard> playedBack = heard;

    // The same presses from the player do change the comforts, and the world hears the same.
    heard.clear();
    playLive(live);
    EXPECT_EQ(comfortChanges, static_cast<int>(live.size()));
    EXPECT_EQ(heard, playedBack);
}

TEST_F(PlaybackInputSourceTest, TheRecordingsPauseKeyStillPauses) {
    qv::GameManager& game = qv::GameManager::getInstance();
    game.setPausable(true);
    play(replayOf({recordedPressOf(K::P)}));
    EXPECT_TRUE(game.isPaused());
}

TEST_F(PlaybackInputSourceTest, AReplayIsHeardOnTheUsualKeysWhateverThePlayersOwn) {
    // The player drives up with I and mutes with W.
    qv::KeyBindings& player = qv::KeyBindings::current();
    player.assign(qv::PlayerAction::driveUp, {K::I});
    player.assign(qv::PlayerAction::mute, {K::W});
    const qv::KeyBindings playersKeys = player;

    play(replayOf({recordedPressOf(K::W)}, {K::W, K::Up}));
    const std::vector<Heard> expected = {{qv::KeyAction::pressed, qv::Key::w}, {qv::KeyAction::held, qv::Key::w}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(comfortChanges, 0);
    // The player's keys are in force again for what the player presses.
    EXPECT_EQ(qv::KeyBindings::current().keysOf(qv::PlayerAction::mute), playersKeys.keysOf(qv::PlayerAction::mute));
    heard.clear();
    playLive({pressOf(K::W), pressOf(K::I)});
    EXPECT_EQ(comfortChanges, 1);
    EXPECT_TRUE(qv::ResourceManager::getInstance().getVolume().isMuted());
    EXPECT_EQ(heard.front(), (Heard{qv::KeyAction::pressed, qv::Key::undefined}));
    EXPECT_EQ(heard.back(), (Heard{qv::KeyAction::pressed, qv::Key::w}));
}

} // namespace
