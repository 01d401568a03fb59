/*
 * Adds key listening to the world fixture: SetUp starts graphics, then input, and plants a probe
 * whose callback copies each key event into heard. TearDown stops them in reverse order and leaves
 * the world for last.
 */
#include "InputFixture.h"

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/KeyBindings.h>

namespace qvtest {

void InputFixture::SetUp() {
    WorldFixture::SetUp();
    qv::GraphicsManager::getInstance().setHeadless(true);
    // A failed assertion returns from SetUp here, before the probe is made; TearDown still runs.
    ASSERT_EQ(qv::GraphicsManager::getInstance().startUp(), 0);
    ASSERT_EQ(qv::InputManager::getInstance().startUp(), 0);
    auto* probe = new ProbeObject; // the world deletes it
    probe->subscribe(qv::keyboardEventType);
    probe->onEvent = [this](ProbeObject&, const qv::Event& event) {
        const auto& key = static_cast<const qv::EventKeyboard&>(event);
        heard.push_back({key.getAction(), key.getKey()});
    };
}

void InputFixture::TearDown() {
    // The bindings are shared by the whole process, so a test's changes are overwritten with a
    // default-made set.
    qv::KeyBindings::current() = qv::KeyBindings();
    qv::InputManager::getInstance().setInputSource(nullptr);
    qv::InputManager::getInstance().shutDown();
    qv::GraphicsManager::getInstance().shutDown();
    qv::GraphicsManager::getInstance().setHeadless(false);
    WorldFixture::TearDown();
}

} // namespace qvtest
