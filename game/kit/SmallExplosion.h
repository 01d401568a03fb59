#pragma once

#include <qv/world/Object.h>

// The flash a destroyed object, an exploding shell or a detonating bomb leaves behind: it plays its
// animation once on the spot and removes itself. It never collides.
class SmallExplosion : public qv::Object {
public:
    SmallExplosion(int x, int y);

    int handleEvent(const qv::Event& event) override;

    int getTimeToLive() const { return m_timeToLive; }

private:
    int m_timeToLive;
};
