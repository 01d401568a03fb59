#pragma once

#include <string>

#include <qv/core/Constants.h>
#include <qv/world/Box.h>
#include <qv/world/Position.h>

namespace qv {

class Event;
class Sprite;

/// How an object takes part in collisions.
enum class CollisionKind : int {
    blocking = 0,   ///< collides; two blocking objects cannot move into each other
    passable = 1,   ///< collides (both sides get the event) but never stops a move
    intangible = 2, ///< never tested, never found
};

/// Everything in the game world. An object joins the world in its constructor and leaves it in its
/// destructor; only the world deletes objects (see WorldManager::scheduleDeletion).
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// 1 when the object acted on the event, 0 when it ignored it.
    virtual int handleEvent(const Event& event);
    /// Draws the current sprite frame and advances the animation.
    virtual void draw();

    /// The id the world gave the object.
    int getId() const { return m_id; }
    /// Sets the id; the world's ids are unique only while nobody else sets them.
    void setId(int id) { m_id = id; }
    /// The object's kind, for events and the log ("Object" unless a derived class sets it).
    const std::string& getTypeName() const { return m_typeName; }
    /// Sets the object's kind.
    void setTypeName(const std::string& typeName) { m_typeName = typeName; }

    /// The cell the object stands at.
    Position getPosition() const { return m_position; }
    /// Places the object without any collision test; tested movement is WorldManager::tryMove.
    void setPosition(Position position) {
        m_position = position;
        placeChanged();
    }
    /// The object's box relative to its position (its sprite's size once one is set).
    Box getBox() const { return m_box; }
    /// Sets the box relative to the position, without any collision test.
    void setBox(Box box) {
        m_box = box;
        placeChanged();
    }

    /// Columns moved per step (fractions accumulate over steps).
    float getVelocityX() const { return m_velocityX; }
    /// Sets columns per step and restarts the column accumulator.
    void setVelocityX(float velocity);
    /// Rows moved per step (fractions accumulate over steps).
    float getVelocityY() const { return m_velocityY; }
    /// Sets rows per step and restarts the row accumulator.
    void setVelocityY(float velocity);
    /// The movement accumulators the world advances every step.
    float getCountdownX() const { return m_countdownX; }
    /// Sets the column accumulator.
    void setCountdownX(float countdown) { m_countdownX = countdown; }
    /// The row accumulator.
    float getCountdownY() const { return m_countdownY; }
    /// Sets the row accumulator.
    void setCountdownY(float countdown) { m_countdownY = countdown; }

    /// The sprite drawn, owned by the resource manager; null for none.
    Sprite* getSprite() const { return m_sprite; }
    /// Sets the sprite drawn (not owned) and sizes the box to it, centred on the position when the sprite is
    /// centred; null draws nothing and keeps the box.
    void setSprite(Sprite* sprite);
    /// Whether the sprite is drawn centred on the position rather than from its top-left corner.
    bool isSpriteCentered() const { return m_spriteCentered; }
    /// Set it before setSprite, which places the box by it.
    void setSpriteCentered(bool centered) { m_spriteCentered = centered; }
    /// The frame drawn next.
    int getFrameIndex() const { return m_frameIndex; }
    /// Sets the frame drawn next; one out of range draws the empty frame.
    void setFrameIndex(int index) { m_frameIndex = index; }
    /// Steps each frame is shown before the next; 0 holds the frame.
    int getFrameDelay() const { return m_frameDelay; }
    /// Sets the steps per frame; 0 stops the animation.
    void setFrameDelay(int delay) { m_frameDelay = delay; }

    /// The layer the object is drawn in, 0 (first) to highestLayer (last).
    int getLayer() const { return m_layer; }
    /// Sets the layer; an object on a layer outside 0..highestLayer is not drawn.
    void setLayer(int layer) { m_layer = layer; }

    /// How the object takes part in collisions.
    CollisionKind getCollisionKind() const { return m_collisionKind; }
    /// Sets how the object takes part in collisions.
    void setCollisionKind(CollisionKind kind) { m_collisionKind = kind; }
    /// Whether collisions see it at all.
    bool isTangible() const { return m_collisionKind != CollisionKind::intangible; }

    /// Subscriptions only open an event type with its owning manager: once a type is open, every
    /// object in the world receives its broadcasts. 0 on success, -1 when refused.
    int subscribe(const std::string& eventType);
    /// 0 when the object was subscribed to eventType (the subscription then dropped), -1 otherwise.
    int unsubscribe(const std::string& eventType);
    /// How many event types the object is subscribed to.
    int getSubscriptionCount() const { return m_subscriptionCount; }

    /// View objects (score, lives, ...) are drawn even when they lie outside the view.
    bool isViewObject() const { return m_viewObject; }

protected:
    /// For ViewObject's constructor.
    void markAsViewObject() { m_viewObject = true; }

private:
    friend class CollisionGrid;

    /// The world's broad phase files objects by their box: it must hear of every change of it.
    void placeChanged() {
        if (m_gridSlot >= 0) {
            refile();
        }
    }
    void refile();

    /// What the world reads for every object in every step comes first, on as few cache lines as
    /// possible: a full world no longer fits in the cache, and the subscriptions are large and cold.
    int m_id;
    Box m_box{Position(0, 0), 1, 1};
    Position m_position;
    CollisionKind m_collisionKind = CollisionKind::blocking;
    float m_velocityX = 0.0f;
    float m_countdownX = 0.0f;
    float m_velocityY = 0.0f;
    float m_countdownY = 0.0f;
    /// Where the world's broad phase files this object; -1 while it does not.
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

/// The object's box in world cells.
Box worldBoxOf(const Object* object);

} // namespace qv
