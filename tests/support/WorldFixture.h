#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <qv/core/Event.h>
#include <qv/world/Object.h>

namespace qvtest {

// An object that records every event it receives and can run a callback on each.
class ProbeObject : public qv::Object {
public:
    explicit ProbeObject(qv::CollisionKind kind = qv::CollisionKind::blocking, qv::Position at = {0, 0});

    int handleEvent(const qv::Event& event) override;

    // Type names of the events received, in order.
    std::vector<std::string> received;
    int countOf(const std::string& eventType) const;

    // Called after recording, with this object and the event.
    std::function<void(ProbeObject&, const qv::Event&)> onEvent;
};

// A started log and an empty world of 129 x 91 cells with a 71 x 61 view at (29, 0), no window.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace qvtest
