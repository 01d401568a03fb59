/*
 * Implements the player's tank: input moves it and fires its weapons, step events run its timers,
 * and collisions change its health. Keyboard and mouse handlers act only when the matching
 * cooldown is 0, and handleStep() is what counts those cooldowns down. Collisions merely subtract
 * health; the loss of a life is settled in the next step, which then reports health and lives. The
 * reticle supplies the target for both the gun and the turret picture, so it is created with the
 * tank and given up with it.
 */
#include "player/Tank.h"

#include <cmath>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventMouse.h>
#include <qv/world/EventView.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "events/EventLevelFailed.h"
#include "kit/EnemyGunShot.h"
#include "kit/SoundCue.h"
#include "player/PlayerCannonShot.h"
#include "player/PlayerGunShot.h"
#include "player/PowerUp.h"
#include "player/Reticle.h"

namespace {

const char* const spriteLabel = "playertank";

// The tank keeps this many cells between itself and the view's edges.
constexpr int edgeMargin = 4;
constexpr int gunReload = 3;
constexpr int cannonReload = 60;
constexpr int rapidCannonReload = 30;
constexpr int respawnSteps = 50;
// The sprite's frame shown on every other step while the tank blinks after a respawn.
constexpr int blinkFrame = 8;

constexpr float bulletSpeed = 1.0f;
constexpr float shellSpeed = 2.0f;

// Types that cost the tank the same health. All three slots must be filled: damageOf() compares a
// string with each one, and a null pointer there is undefined behaviour.
struct DamageGroup {
    int damage;
    const char* typeNames[3];
};

const DamageGroup damageGroups[] = {
    {1, {enemyGunShotType, smallRockType, barbWireType}},
    {2, {enemyRocketShotType, smallBuildingType, dragonToothType}},
    {3, {enemyBombShotType, mediumRockType, jeepType}},
    {4, {largeRockType, mediumBuildingType, tankTrapType}},
    {5, {enemyCannonShotType, largeBuildingType, landmineType}},
};

// The quarter of the compass a machine-gun burst flies into.
enum class Sector { down, left, up, right };

// Takes degrees from 0 to 359 as aimAngle() returns them, growing clockwise from right because
// rows grow downward. Right is the fallback since it wraps past 0, covering 315 to 359 and 0 to
// 44.
Sector sectorOf(int angle) {
    if (angle >= 45 && angle < 135) {
        return Sector::down;
    }
    if (angle >= 135 && angle < 225) {
        return Sector::left;
    }
    if (angle >= 225 && angle < 315) {
        return Sector::up;
    }
    return Sector::right;
}

// Counts a timer down without letting it go below 0.
void countDown(int& steps) {
    if (--steps < 0) {
        steps = 0;
    }
}

// Counts a power-up down; it ends on the step its timer would go below 0.
void countDownPowerUp(int& steps, bool& active) {
    // A timer set to 500 reaches 0 after 500 steps with the effect still on; step 501 ends it. An
    // idle power-up stays at 0 and is simply switched off again.
    if (--steps < 0) {
        steps = 0;
        active = false;
    }
}

} // namespace

Tank::Tank() {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
        // The turret's direction, not time, picks the frame.
        setFrameDelay(0);
        setLayer(3);
    } else {
        qv::LogManager::getInstance().logMessage("Tank::Tank(): Warning! Sprite '%s' not found", spriteLabel);
    }
    setTypeName(tankType);
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    // Kept from construction, so loseLife() returns the tank to this cell rather than computing a
    // new one.
    m_startPosition = startPositionIn(view);
    setPosition(m_startPosition);
    subscribe(qv::keyboardEventType);
    subscribe(qv::stepEventType);
    subscribe(qv::mouseEventType);
    subscribe(qv::collisionEventType);
    m_reticle = new Reticle;
}

// Clears the pointer behind m_presence so that its other holders can tell that the tank is gone,
// then hands the reticle to the world for deletion.
Tank::~Tank() {
    *m_presence = nullptr;
    qv::WorldManager::getInstance().scheduleDeletion(m_reticle);
}

int Tank::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::keyboardEventType) {
        handleKeyboard(static_cast<const qv::EventKeyboard&>(event));
        return 1;
    }
    if (type == qv::stepEventType) {
        handleStep();
        return 1;
    }
    if (type == qv::mouseEventType) {
        // Any button fires the gun.
        const qv::EventMouse& mouse = static_cast<const qv::EventMouse&>(event);
        if (mouse.getAction() == qv::MouseAction::held && m_gunCooldown == 0) {
            fireGun(m_reticle->getPosition());
        }
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

// Driving and the cannon react to held keys and leave the pacing to their countdowns. Abandoning
// the level and the test shot react to the press alone, so holding the key does not repeat them.
void Tank::handleKeyboard(const qv::EventKeyboard& keyboard) {
    const qv::KeyAction action = keyboard.getAction();
    switch (keyboard.getKey()) {
    case qv::Key::space:
        if (action == qv::KeyAction::held) {
            fireCannon();
        }
        break;
    case qv::Key::a:
        if (action == qv::KeyAction::held) {
            moveHorizontal(-1);
        }
        break;
    case qv::Key::d:
        if (action == qv::KeyAction::held) {
            moveHorizontal(+1);
        }
        break;
    case qv::Key::w:
        if (action == qv::KeyAction::held) {
            moveVertical(-1);
        }
        break;
    case qv::Key::s:
        if (action == qv::KeyAction::held) {
            moveVertical(+1);
        }
        break;
    case qv::Key::q:
        // The player abandons the level.
        if (action == qv::KeyAction::pressed) {
            qv::WorldManager::getInstance().broadcastEvent(EventLevelFailed(true));
        }
        break;
    case qv::Key::t:
        // Test fire at the tank itself.
        if (action == qv::KeyAction::pressed) {
            new EnemyGunShot(getPosition().x, getPosition().y);
        }
        break;
    default:
        break;
    }
}

void Tank::moveVertical(int dy) {
    if (m_moveCountdown > 0) {
        return;
    }
    // The delay is spent even if the edge test below refuses the move.
    m_moveCountdown = m_moveDelay;
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int row = getPosition().y + dy;
    // Both bounds are exclusive. In a view of 24 rows starting at 0, the tank may use rows 5 to
    // 19.
    if (row > view.corner.y + edgeMargin && row < view.corner.y + view.height - edgeMargin) {
        qv::WorldManager::getInstance().tryMove(this, qv::Position(getPosition().x, row));
    }
}

void Tank::moveHorizontal(int dx) {
    if (m_moveCountdown > 0) {
        return;
    }
    // Cells are about twice as tall as wide: sideways moves come twice as often.
    m_moveCountdown = m_moveDelay - 1;
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int column = getPosition().x + dx;
    // These bounds are inclusive, unlike the row test, because the helpers already step inside the
    // margin: a view 80 columns wide from 0 allows 5 to 75.
    if (column >= leftmostColumn(view) && column <= rightmostColumn(view)) {
        qv::WorldManager::getInstance().tryMove(this, qv::Position(column, getPosition().y));
    }
}

qv::Position Tank::startPositionIn(const qv::Box& view) {
    // Five rows up from the view's end is the lowest row moveVertical() permits, so a change to
    // edgeMargin affects this number too.
    return qv::Position(view.corner.x + view.width / 2, view.corner.y + view.height - 5);
}

int Tank::leftmostColumn(const qv::Box& view) {
    return view.corner.x + edgeMargin + 1;
}

int Tank::rightmostColumn(const qv::Box& view) {
    return view.corner.x + view.width - edgeMargin - 1;
}

int Tank::aimAngle(qv::Position from, qv::Position to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // t runs from -180 to 180 with the sign reversed, so 360 - t is never negative and the
    // remainder lands in 0 to 359. A target straight below gives t = -90 and 450 % 360 = 90; one
    // straight above gives 270. Equal positions would yield 0, the same as right, so callers test
    // for them first.
    const int t = static_cast<int>(std::atan2(dy, dx) * (-180.0 / M_PI));
    return (360 - t) % 360;
}

// Gives the axis of the sector full bullet speed and the other axis the slope toward the target.
// From (10, 10) to (14, 20) the angle is 68, the sector is down and the result is (0.4, 1). The
// sector also guarantees a divisor other than 0. In the left and up sectors that divisor is
// negative, hence the extra minus sign.
Tank::Velocity Tank::burstVelocity(qv::Position from, qv::Position target) {
    if (target == from) {
        return Velocity{bulletSpeed, 0.0f};
    }
    const float dx = static_cast<float>(target.x - from.x);
    const float dy = static_cast<float>(target.y - from.y);
    switch (sectorOf(aimAngle(from, target))) {
    case Sector::down:
        return Velocity{dx / dy, bulletSpeed};
    case Sector::left:
        return Velocity{-bulletSpeed, -(dy / dx)};
    case Sector::up:
        return Velocity{-(dx / dy), -bulletSpeed};
    case Sector::right:
        break;
    }
    return Velocity{bulletSpeed, dy / dx};
}

// Fires one bullet, or three with the triple gun. All share one velocity, so they fly in parallel
// instead of converging on the target.
void Tank::fireGun(qv::Position target) {
    if (m_gunCooldown != 0) {
        return;
    }
    m_gunCooldown = gunReload;
    SoundCue::play("gun-shot");

    const qv::Position from = getPosition();
    // A target on the tank's own cell has no direction; the gun then fires straight to the right.
    const Sector sector = target == from ? Sector::right : sectorOf(aimAngle(from, target));
    const Velocity velocity = burstVelocity(from, target);

    // The extra bullets of the triple gun: one cell behind the tank, to either side of the line.
    qv::Position flankA;
    qv::Position flankB;
    switch (sector) {
    case Sector::down:
        // The flank offsets are 3 columns for vertical fire but 2 rows for sideways fire. For a
        // tank at (40, 20) shooting up, the extra bullets start at (37, 21) and (43, 21).
        flankA = qv::Position(from.x - 3, from.y - 1);
        flankB = qv::Position(from.x + 3, from.y - 1);
        break;
    case Sector::left:
        flankA = qv::Position(from.x + 1, from.y - 2);
        flankB = qv::Position(from.x + 1, from.y + 2);
        break;
    case Sector::up:
        flankA = qv::Position(from.x - 3, from.y + 1);
        flankB = qv::Position(from.x + 3, from.y + 1);
        break;
    case Sector::right:
        flankA = qv::Position(from.x - 1, from.y - 2);
        flankB = qv::Position(from.x - 1, from.y + 2);
        break;
    }

    // The unused slots stay null without the triple gun, and the loop below skips them.
    PlayerGunShot* bullets[3] = {new PlayerGunShot(from.x, from.y), nullptr, nullptr};
    if (m_tripleGunActive) {
        bullets[1] = new PlayerGunShot(flankA.x, flankA.y);
        bullets[2] = new PlayerGunShot(flankB.x, flankB.y);
    }
    for (PlayerGunShot* bullet : bullets) {
        if (bullet != nullptr) {
            bullet->setVelocityX(velocity.x);
            bullet->setVelocityY(velocity.y);
        }
    }
}

void Tank::fireCannon() {
    if (m_cannonCooldown != 0) {
        return;
    }
    // The reload time is fixed at the moment of firing, so collecting a rapid cannon does not
    // shorten a reload already running.
    m_cannonCooldown = m_rapidCannonActive ? rapidCannonReload : cannonReload;
    SoundCue::play("cannon-shot");

    const qv::Position from = getPosition();
    PlayerCannonShot* const shell = new PlayerCannonShot(from.x, from.y);
    shell->setVelocityY(-shellSpeed);
    if (m_spreadCannonActive) {
        // The spread adds shells at (-1, -2) and (1, -2), which climb as fast as the middle one
        // while drifting one column per step.
        for (const float sideways : {-1.0f, 1.0f}) {
            PlayerCannonShot* const diagonal = new PlayerCannonShot(from.x, from.y);
            diagonal->setVelocityX(sideways);
            diagonal->setVelocityY(-shellSpeed);
        }
    }
}

void Tank::handleStep() {
    countDown(m_moveCountdown);
    countDown(m_cannonCooldown);
    countDown(m_gunCooldown);
    countDownPowerUp(m_tripleGunTimer, m_tripleGunActive);
    countDownPowerUp(m_rapidCannonTimer, m_rapidCannonActive);
    countDownPowerUp(m_spreadCannonTimer, m_spreadCannonActive);

    --m_respawnTimer;
    // The countdown from respawnSteps passes 1 once per respawn, and that is when the tank becomes
    // solid again. At rest the timer dips to -1 and is put back to 0, so this branch is not taken.
    if (m_respawnTimer == 1) {
        setCollisionKind(qv::CollisionKind::blocking);
    } else if (m_respawnTimer < 0) {
        m_respawnTimer = 0;
    }

    // Checked once per step, so several hits between two steps cost one life at most: health 2
    // after damage of 3 and 5 is -6, and the refill discards the excess. Running after the respawn
    // timer also leaves a new respawn its full count.
    if (m_health < 1) {
        loseLife();
    }
    reportStatus();
}

void Tank::loseLife() {
    --m_lives;
    if (m_lives < 1) {
        qv::WorldManager::getInstance().broadcastEvent(EventLevelFailed());
        return;
    }
    m_health = healthPerLife;
    // Back at the start, out of reach until the blinking ends.
    setCollisionKind(qv::CollisionKind::intangible);
    setPosition(m_startPosition);
    m_respawnTimer = respawnSteps;
}

void Tank::reportStatus() const {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    world.broadcastEvent(qv::EventView(healthLabel, m_health, false));
    world.broadcastEvent(qv::EventView(livesLabel, m_lives, false));
}

void Tank::handleCollision(const qv::EventCollision& collision) {
    // The tank can be either party in a collision, depending on who moved.
    qv::Object* const other = collision.getMover() == this ? collision.getOther() : collision.getMover();
    // A collected power-up stays in the world until the next update; it must not be collected twice.
    if (other->getTypeName() == powerUpType &&
        !qv::WorldManager::getInstance().isScheduledForDeletion(other)) {
        SoundCue::play("power-up-get");
        applyPowerUp(other);
    }
    // Power-ups reach this line too; their type is in no damage group, so they cost 0.
    m_health -= damageOf(other->getTypeName());
}

void Tank::applyPowerUp(qv::Object* powerUp) {
    const PowerUp* const pickUp = dynamic_cast<const PowerUp*>(powerUp);
    // An object that is not a PowerUp gets kind -1, which matches no case: it has no effect but is
    // still removed.
    const int kind = pickUp != nullptr ? pickUp->getKind() : -1;
    switch (static_cast<PowerUpKind>(kind)) {
    case PowerUpKind::tripleGun:
        // Collecting the same kind again restarts the timer at its full length; durations do not
        // add up. Different kinds have their own timers and can run together.
        m_tripleGunTimer = powerUpDuration;
        m_tripleGunActive = true;
        break;
    case PowerUpKind::rapidCannon:
        m_rapidCannonTimer = powerUpDuration;
        m_rapidCannonActive = true;
        break;
    case PowerUpKind::spreadCannon:
        m_spreadCannonTimer = powerUpDuration;
        m_spreadCannonActive = true;
        break;
    case PowerUpKind::extraHealth:
        ++m_health;
        break;
    }
    qv::WorldManager::getInstance().scheduleDeletion(powerUp);
}

int Tank::damageOf(const std::string& typeName) {
    // Looks the type up by its text, so a jeep costs 3 and a landmine 5. A type in no group is
    // harmless, which means a new hazard needs an entry in the table.
    for (const DamageGroup& group : damageGroups) {
        for (const char* name : group.typeNames) {
            if (typeName == name) {
                return group.damage;
            }
        }
    }
    return 0;
}

int Tank::turretFrame() const {
    if (m_respawnTimer > 0) {
        // Right after a respawn the timer is 50, which shows the blink frame; at 49 it shows frame
        // 0, and so on until it reaches 0.
        return m_respawnTimer % 2 == 1 ? 0 : blinkFrame;
    }
    if (m_reticle->getPosition() == getPosition()) {
        return 0;
    }
    const int angle = aimAngle(getPosition(), m_reticle->getPosition());
    // Eight 45-degree slices centred on right, down-right, down, ...; the frames run clockwise
    // from straight up.
    if (angle <= 23 || angle >= 339) {
        return 2;
    }
    if (angle <= 68) {
        return 3;
    }
    if (angle <= 113) {
        return 4;
    }
    if (angle <= 158) {
        return 5;
    }
    if (angle <= 203) {
        return 6;
    }
    if (angle <= 248) {
        return 7;
    }
    if (angle <= 293) {
        return 0;
    }
    return 1;
}

void Tank::draw() {
    const qv::Sprite* const sprite = getSprite();
    if (sprite == nullptr) {
        return;
    }
    // The frame is worked out anew at each drawing, so the turret follows the reticle without
    // stored state.
    qv::GraphicsManager::getInstance().drawSpriteFrame(getPosition().x, getPosition().y,
                                                       sprite->frameAt(turretFrame()), isSpriteCentered());
}
