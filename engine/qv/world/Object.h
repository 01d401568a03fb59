#pragma once

#include <string>

#include <qv/core/Constants.h>
#include <qv/world/Box.h>
#include <qv/world/Position.h>

namespace qv {

class Event;
class Sprite;

// How an object takes part in collisions.
enum class CollisionKind : int {
    blocking = 0,   // collides; two blocking objects cannot move into each other
    passable = 1,   // collides (both sides get the event) but never stops a move
    intangible = 2, // never tested, never found
};

// Everything in the game world. An object joins the world in its constructor and leaves it in its
// destructor; only the world deletes objects (see WorldManager::scheduleDeletion).
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // 1 when the object acted on the event, 0 when it ignored it.
    virtual int handleEvent(const Event& event);
    // Draws the current sprite frame and advances the animation.
    virtual void draw();

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    const std::string& getTypeName() const { return m_typeName; }
    void setTypeName(const std::string& typeName) { m_typeName = typeName; }

    Position getPosition() const { return m_position; }
    // Places the object without any collision test; tested movement is WorldManager::tryMove.
    void setPosition(Position position) {
        m_position = position;
        placeChanged();
    }
    Box getBox() const { return m_box; }
    void setBox(Box box) {
        m_box = box;
        placeChanged();
    }

    float getVelocityX() const { return m_velocityX; }
    void setVelocityX(float velocity);
    float getVelocityY() const { return m_velocityY; }
    void setVelocityY(float velocity);
    // The movement accumulators the world advances every step.
    float getCountdownX() const { return m_countdownX; }
    void setCountdownX(float countdown) { m_countdownX = countdown; }
    float getCountdownY() const { return m_countdownY; }
    void setCountdownY(float countdown) { m_countdownY = countdown; }

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    bool isSpriteCentered() const { return m_spriteCentered; }
    void setSpriteCentered(bool centered) { m_spriteCentered = centered; }
    int getFrameIndex() const { return m_frameIndex; }
    void setFrameIndex(int index) { m_frameIndex = index; }
    int getFrameDelay() const { return m_frameDelay; }
    void setFrameDelay(int delay) { m_frameDelay = delay; }

    int getLayer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    CollisionKind getCollisionKind() const { return m_collisionKind; }
    void setCollisionKind(CollisionKind kind) { m_collisionKind = kind; }
    bool isTangible() const { return m_collisionKind != CollisionKind::intangible; }

    // Subscriptions only open an event type with its owning manager: once a type is open, every
    // object in the world receives its broadcasts. 0 on success, -1 when refused.
    int subscribe(const std::string& eventType);
    int unsubscribe(const std::string& eventType);
    int getSubscriptionCount() const { return m_subscriptionCount; }

    // View objects (score, lives, ...) are drawn even when they lie outside the view.
    bool isViewObject() const { return m_viewObject; }

protected:
    void markAsViewObject() { m_viewObject = true; }

private:
    friend class CollisionGrid;

    // The world's broad phase files objects by their box: it must hear of every change of it.
    void placeChanged() {
        if (m_gridSlot >= 0) {
            refile();
        }
    }
    void refile();

    // What the world reads for every object in every step comes first, on as few cache lines as
    // possible: a full world no longer fits in the cache, and the subscriptions are large and cold.
    int m_id;
    Box m_box{Position(0, 0), 1, 1};
    Position m_position;
    CollisionKind m_collisionKind = CollisionKind::blocking;
    float m_velocityX = 0.0f;
    float m_countdownX = 0.0f;
    float m_velocityY = 0.0f;
    float m_countdownY = 0.0f;
    // Where the world's broad phase files this object; -1 while it does not.
    int m_gridSlot = -1;
    int m_layer = 0;
    bool m_viewObject = false;
    bool m_spriteCentered = true;
    Sprite* m_sprite = nullptr;
    int m_frameIndex = 0;
    int m_frameDelay = 1;
    int m_frameDelayCount = 0;
    int m_subscriptionCount = 0;
    std::string m_typeName = "Object";
    std::string m_subscriptions[maxSubscriptions];
};

// The object's box in world cells.
Box worldBoxOf(const Object* object);

} // namespace qv
