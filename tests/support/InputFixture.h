#pragma once

#include <vector>

#include <qv/world/EventKeyboard.h>

#include "WorldFixture.h"

namespace qvtest {

// One key event as the world heard it.
struct HeardKey {
    qv::KeyAction action;
    qv::Key key;
    bool operator==(const HeardKey& other) const { return action == other.action && key == other.key; }
};

// WorldFixture with headless graphics and a started input manager, and an object that notes every
// key event the world hears. The usual keys and the real input source are put back after.
class InputFixture : public WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<HeardKey> heard;
};

} // namespace qvtest
