#pragma once

#include <memory>
#include <string>

#include <qv/world/Box.h>
#include <qv/world/Object.h>
#include <qv/world/Position.h>

namespace qv {
class EventCollision;
class EventKeyboard;
} // namespace qv

class Reticle;
class TankHandle;

// Hit points of each life and the lives a tank starts with.
constexpr int healthPerLife = 50;
constexpr int startingLives = 3;

// The tank the player drives: moves inside the view with W, A, S and D, fires its machine gun at
// the reticle while a mouse button is held and its cannon upwards while space is held, takes damage
// from what it runs into and reports its health and lives to the heads-up display every step.
class Tank : public qv::Object {
public:
    Tank();
    ~Tank() override;

    int handleEvent(const qv::Event& event) override;
    void draw() override;

    // Both share one countdown; a refused move still spends it.
    void moveVertical(int dy);
    void moveHorizontal(int dx);
    // Fires at the world cell target; nothing while the gun reloads.
    void fireGun(qv::Position target);
    void fireCannon();
    void handleStep();
    void handleCollision(const qv::EventCollision& collision);
    void handleKeyboard(const qv::EventKeyboard& keyboard);

    // How fast a machine-gun burst fired from from at target flies, in cells per step along each
    // axis: one cell a step along the longer axis. Straight to the right when target is from.
    struct Velocity {
        float x;
        float y;
    };
    static Velocity burstVelocity(qv::Position from, qv::Position target);
    // Where a tank created with the view at view starts: the centre column, near the bottom.
    static qv::Position startPositionIn(const qv::Box& view);
    // The first and last columns the tank may stand in: it keeps a margin from the view's edges.
    static int leftmostColumn(const qv::Box& view);
    static int rightmostColumn(const qv::Box& view);
    // Degrees 0..359 from from towards to: 0 right, 90 down, 180 left, 270 up (rows grow downwards).
    static int aimAngle(qv::Position from, qv::Position to);
    // The sprite frame draw() shows now: the blink while respawning, else the turret's direction.
    int turretFrame() const;
    // The health a hit by an object of typeName costs; 0 for harmless types.
    static int damageOf(const std::string& typeName);

    int getHealth() const { return m_health; }
    void setHealth(int health) { m_health = health; }
    int getLives() const { return m_lives; }
    int getMoveCountdown() const { return m_moveCountdown; }
    int getCannonCooldown() const { return m_cannonCooldown; }
    int getGunCooldown() const { return m_gunCooldown; }
    bool isTripleGunActive() const { return m_tripleGunActive; }
    bool isRapidCannonActive() const { return m_rapidCannonActive; }
    bool isSpreadCannonActive() const { return m_spreadCannonActive; }
    int getTripleGunTimer() const { return m_tripleGunTimer; }
    int getRapidCannonTimer() const { return m_rapidCannonTimer; }
    int getSpreadCannonTimer() const { return m_spreadCannonTimer; }
    int getRespawnTimer() const { return m_respawnTimer; }
    Reticle* getReticle() const { return m_reticle; }
    // Where the tank starts and respawns.
    qv::Position getStartPosition() const { return m_startPosition; }

private:
    friend class TankHandle;

    void applyPowerUp(qv::Object* powerUp);
    void loseLife();
    void reportStatus() const;

    int m_moveDelay = 2;
    int m_moveCountdown = 2;
    int m_cannonCooldown = 0;
    int m_gunCooldown = 0;
    bool m_tripleGunActive = false;
    bool m_rapidCannonActive = false;
    bool m_spreadCannonActive = false;
    int m_tripleGunTimer = 0;
    int m_rapidCannonTimer = 0;
    int m_spreadCannonTimer = 0;
    int m_health = healthPerLife;
    int m_lives = startingLives;
    int m_respawnTimer = 0;
    Reticle* m_reticle = nullptr;
    qv::Position m_startPosition;
    // What every handle to this tank shares; emptied when the world deletes the tank.
    std::shared_ptr<Tank*> m_presence = std::make_shared<Tank*>(this);
};
