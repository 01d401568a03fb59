/*
 * Flies a helicopter back and forth across the view, firing straight down on a fixed rhythm
 * without looking for the player. Step events tick the rotor countdown, turn the craft and fire;
 * draw reads that same countdown to animate the blades. The rotor sound is shared by the
 * helicopters in the world, so both the kill and the destructor go through stopRotor, which looks
 * for others first.
 */
#include "opponents/Helicopter.h"

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/EnemyGunShot.h"
#include "kit/SoundCue.h"
#include "kit/SpriteLookup.h"

namespace {
constexpr float patrolSpeed = 1.0f;
constexpr int fireInterval = 10;
constexpr int rotorInterval = 5;
constexpr int hitPoints = 10;
// Turning this far inside the view keeps the whole airframe on screen.
constexpr int turnMargin = 5;
// Bullets start below the fuselage.
constexpr int muzzleDrop = 2;
constexpr int killScore = 25;
} // namespace

Helicopter::Helicopter(int x, int y)
    : m_rotorSound(nullptr), m_fire(fireInterval), m_rotor(rotorInterval), m_hitPoints(hitPoints) {
    SpriteLookup::attach(this, helicopterType, "helicopter", 0);
    setTypeName(helicopterType);
    setCollisionKind(qv::CollisionKind::passable);
    setPosition(qv::Position(x, y));
    setVelocityX(patrolSpeed);
    m_rotorSound = SoundCue::startLoop("chopper-props");
}

Helicopter::~Helicopter() {
    // A helicopter also leaves when its level is cleared or the game shuts down, not only when shot
    // down; its noise must not outlive it.
    stopRotor();
}

int Helicopter::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        step();
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

void Helicopter::step() {
    m_rotor.tick();
    patrol();
    if (m_fire.comesRound()) {
        const qv::Position position = getPosition();
        new EnemyGunShot(position.x, position.y + muzzleDrop);
    }
}

void Helicopter::patrol() {
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int x = getPosition().x;
    // In a view from column 0, 80 wide, it turns right below column 5 and left above column 75; in
    // between it keeps its course.
    if (x < view.corner.x + turnMargin) {
        m_facingRight = true;
        setVelocityX(patrolSpeed);
    }
    if (x > view.corner.x + view.width - turnMargin) {
        m_facingRight = false;
        setVelocityX(-patrolSpeed);
    }
}

void Helicopter::handleCollision(const qv::EventCollision& collision) {
    // A collision that arrives after removal must not explode or score a second time.
    if (Demolition::isRemoved(*this)) {
        return;
    }
    if (Contact::involves(collision, playerGunShotType)) {
        --m_hitPoints;
    }
    // A cannon shell kills at once. Bullets need ten hits: the ninth leaves 1 and returns here,
    // the tenth leaves 0 and goes on.
    if (!Contact::involves(collision, playerCannonShotType) && m_hitPoints >= 1) {
        return;
    }
    Demolition::leaveExplosion(*this);
    stopRotor();
    Demolition::awardScore(killScore);
    Demolition::remove(this);
}

void Helicopter::stopRotor() {
    // Every helicopter loops the same sound: it falls silent only with the last one in the air.
    if (!isAnotherHelicopterFlying()) {
        SoundCue::stop(m_rotorSound);
    }
}

// Passes over this object and those already removed, so two shot down in the same step do not keep
// the sound going for each other.
bool Helicopter::isAnotherHelicopterFlying() const {
    const qv::WorldManager& world = qv::WorldManager::getInstance();
    for (const qv::Object* object : world.objects()) {
        if (object != this && dynamic_cast<const Helicopter*>(object) != nullptr &&
            !Demolition::isRemoved(*object)) {
            return true;
        }
    }
    return false;
}

// Flips the blades once the countdown ticked in step has run out, so their pace follows steps, not
// drawings. Frames 0 and 1 face right, 2 and 3 left: facing left with the phase off gives 2 + 1 =
// 3.
int Helicopter::takeFrame() {
    if (m_rotor.hasRunOut()) {
        m_rotor.restart();
        m_rotorPhase = !m_rotorPhase;
    }
    return (m_facingRight ? 0 : 2) + (m_rotorPhase ? 0 : 1);
}

void Helicopter::draw() {
    SpriteLookup::drawFrame(*this, takeFrame());
}
