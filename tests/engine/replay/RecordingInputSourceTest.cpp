#include <gtest/gtest.h>

#include <vector>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/replay/PlaybackInputSource.h>
#include <qv/replay/RecordingInputSource.h>
#include <qv/replay/Replay.h>
#include <qv/world/EventKeyboard.h>

#include "FakeInputSource.h"
#include "InputFixture.h"

namespace {

using K = sf::Keyboard;

using RecordingInputSourceTest = qvtest::InputFixture;

TEST_F(RecordingInputSourceTest, ARunPlayedWithThePlayersOwnKeysPlaysBackAsTheWorldHeardIt) {
    qv::KeyBindings& bindings = qv::KeyBindings::current();
    bindings.assign(qv::PlayerAction::driveUp, {K::I});
    bindings.assign(qv::PlayerAction::giveUp, {K::G});
    qvtest::FakeInputSource fake;
    qv::RecordingInputSource recording(&fake);
    qv::InputManager& input = qv::InputManager::getInstance();
    input.setInputSource(&recording);
    qv::Replay replay;
    recording.start(&replay);
    // Driving up on I, W (driving up as usual) doing nothing, giving up on G.
    fake.pressKey(K::I);
    fake.tapKey(K::W);
    input.pollInput();
    fake.tapKey(K::G);
    input.pollInput();
    fake.releaseKey(K::I);
    input.pollInput();
    recording.stop();
    const std::vector<qvtest::HeardKey> live = heard;
    ASSERT_FALSE(live.empty());

    // Played back with the player's keys still in force: a replay is heard on the usual keys.
    heard.clear();
    qv::PlaybackInputSource playback(replay);
    input.setInputSource(&playback);
    while (!playback.isExhausted()) {
        input.pollInput();
    }
    EXPECT_EQ(heard, live);
}

} // namespace
