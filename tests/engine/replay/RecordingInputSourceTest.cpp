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
#include "WorldFixture.h"

namespace {

using K = sf::Keyboard;

// Headless graphics and a started input manager; every key event the world hears, as text.
class RecordingInputSourceTest : public qvtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        qv::GraphicsManager::getInstance().setHeadless(true);
        ASSERT_EQ(qv::GraphicsManager::getInstance().startUp(), 0);
        ASSERT_EQ(qv::InputManager::getInstance().startUp(), 0);
        auto* probe = new qvtest::ProbeObject; // the world deletes it
        probe->subscribe(qv::keyboardEventType);
        probe->onEvent = [this](qvtest::ProbeObject&, const qv::Event& event) {
            const auto& key = static_cast<const qv::EventKeyboard&>(event);
            heard.push_back(std::to_string(static_cast<int>(key.getAction())) + ":" +
                            std::to_string(static_cast<int>(key.getKey())));
        };
    }

    void TearDown() override {
        qv::KeyBindings::current() = qv::KeyBindings();
        qv::InputManager::getInstance().setInputSource(nullptr);
        qv::InputManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().setHeadless(false);
        WorldFixture::TearDown();
    }

    std::vector<std::string> heard;
};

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
    const std::vector<std::string> live = heard;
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
