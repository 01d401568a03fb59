#pragma once

#include <qv/world/Object.h>

// Listens for "levelhandled" on behalf of a simulation. It must join the world before any level:
// a level that ends removes whatever was created after it.
class OutcomeRecorder : public qv::Object {
public:
    OutcomeRecorder();

    int handleEvent(const qv::Event& event) override;
    void draw() override {}

    // How many levels reported their end since the last clear.
    int getReportCount() const { return m_reportCount; }
    bool wasCompleted() const { return m_completed; }
    int getScore() const { return m_score; }
    void clear();

private:
    int m_reportCount = 0;
    bool m_completed = false;
    int m_score = 0;
};
