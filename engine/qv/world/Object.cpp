/*
 * Carries an object's life in the world: the constructor registers it, the destructor withdraws
 * its subscriptions and then takes it out. Changes of place or box reach the world's broad phase
 * through refile, while subscribe and unsubscribe go to whichever manager owns the event type and
 * keep a local record for the destructor. draw both shows the current frame and moves the
 * animation on.
 */
#include <qv/world/Object.h>

#include <qv/core/Event.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/EventOwners.h>
#include <qv/world/WorldManager.h>

namespace qv {

namespace {

int nextObjectId = 0;

Manager& ownerOf(const std::string& eventType) {
    return EventOwners::ownerOf(eventType);
}

} // namespace

Object::Object() : m_id(nextObjectId++) {
    // Runs before any derived constructor, so the world first knows the object with the default 1
    // x 1 box.
    WorldManager::getInstance().addObject(this);
}

Object::~Object() {
    // Withdrawn whatever the managers answer: a type can have left a manager's table while this
    // object's record of it was dropped from a full subscriber list.
    for (int i = m_subscriptionCount - 1; i >= 0; --i) {
        ownerOf(m_subscriptions[i]).removeSubscriber(this, m_subscriptions[i]);
    }
    m_subscriptionCount = 0;
    WorldManager::getInstance().removeObject(this);
}

int Object::handleEvent(const Event&) {
    return 0;
}

void Object::setVelocityX(float velocity) {
    m_velocityX = velocity;
    m_countdownX = 1.0f;
}

void Object::setVelocityY(float velocity) {
    m_velocityY = velocity;
    m_countdownY = 1.0f;
}

void Object::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    if (sprite == nullptr) {
        return;
    }
    m_box.width = sprite->getWidth();
    m_box.height = sprite->getHeight();
    if (m_spriteCentered) {
        m_box.corner.x -= m_box.width / 2;
        m_box.corner.y -= m_box.height / 2;
    }
    m_frameIndex = 0;
    placeChanged();
}

void Object::refile() {
    WorldManager::getInstance().objectReshaped(this);
}

int Object::subscribe(const std::string& eventType) {
    if (m_subscriptionCount >= maxSubscriptions) {
        return -1;
    }
    // The manager answers first, so that a refusal leaves no record behind.
    if (ownerOf(eventType).addSubscriber(this, eventType) != 0) {
        return -1;
    }
    m_subscriptions[m_subscriptionCount++] = eventType;
    return 0;
}

int Object::unsubscribe(const std::string& eventType) {
    int found = -1;
    for (int i = m_subscriptionCount - 1; i >= 0; --i) {
        if (m_subscriptions[i] == eventType) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        return -1;
    }
    if (ownerOf(eventType).removeSubscriber(this, eventType) != 0) {
        return -1;
    }
    // Closes the gap in order: dropping b from a, b, c leaves a, c, and the stale last copy is
    // cleared.
    for (int i = found; i + 1 < m_subscriptionCount; ++i) {
        m_subscriptions[i] = m_subscriptions[i + 1];
    }
    m_subscriptions[--m_subscriptionCount].clear();
    return 0;
}

void Object::draw() {
    if (m_sprite == nullptr) {
        return;
    }
    GraphicsManager::getInstance().drawSpriteFrame(m_position.x, m_position.y,
                                                   m_sprite->frameAt(m_frameIndex), m_spriteCentered);
    // A paused game shows its sprites as they stand.
    if (m_frameDelay == 0 || WorldManager::getInstance().areSpritesHeld()) {
        return;
    }
    // With a delay of 3, the third draw of a frame moves to the next; after the last frame comes
    // frame 0.
    if (++m_frameDelayCount >= m_frameDelay) {
        m_frameDelayCount = 0;
        if (++m_frameIndex >= m_sprite->getFrameCount()) {
            m_frameIndex = 0;
        }
    }
}

// Position (10, 4) with a box corner of (-1, -1) gives the corner (9, 3); the object's own box
// stays relative.
Box worldBoxOf(const Object* object) {
    Box box = object->getBox();
    box.corner.x += object->getPosition().x;
    box.corner.y += object->getPosition().y;
    return box;
}

} // namespace qv
