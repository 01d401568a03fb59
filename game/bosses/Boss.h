#pragma once

#include <string>

#include <qv/world/Object.h>

namespace qv {
class EventCollision;
}

// A level's boss: it acts every step, keeps count of what it sent out through the
// "footsoldierdeath" reports, and takes hits. The world's removal of a boss whose hit points ran
// out scores and wins the level; each boss releases what it sent out in its own destructor, which
// runs before that announcement.
class Boss : public qv::Object {
public:
    // Announces the defeat when the hit points ran out.
    ~Boss() override;

    int handleEvent(const qv::Event& event) override;

    int getHitPoints() const { return m_hitPoints; }
    // Whether a hit by an object of typeName would cost the boss now (a hit on Borzan's armour
    // counts). Its collision handling asks the same question.
    virtual bool isHurtBy(const std::string& typeName) const = 0;

    // What sets one boss apart from the others at its start.
    struct Profile {
        const char* typeName; // also the class the missing-sprite warning names
        const char* spriteLabel;
        qv::CollisionKind collisionKind;
        int hitPoints;
        int score;
    };

protected:
    Boss(const Profile& profile, qv::Position position);

    // Takes damage off the hit points; with none left, the world removes the boss.
    void wound(int damage);

    virtual void step() = 0;
    // Something the boss sent out reported its end.
    virtual void forget(const qv::Object* victim) = 0;
    virtual void handleCollision(const qv::EventCollision& collision) = 0;

private:
    int m_hitPoints;
    int m_score;
};
