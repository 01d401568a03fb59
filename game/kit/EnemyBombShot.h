#pragma once

#include <qv/world/Object.h>

// A bomb lying where it was dropped. It is out of reach until its fuse runs out after one pass
// through its animation; then it hits whatever overlaps it at that moment, and only that.
class EnemyBombShot : public qv::Object {
public:
    EnemyBombShot(int x, int y);

    int handleEvent(const qv::Event& event) override;

    int getFuse() const { return m_fuse; }

private:
    void detonate();

    int m_fuse;
};
