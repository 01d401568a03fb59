/*
 * Binds sprites to objects by label and draws single frames of them. A failed attach leaves the
 * object without a sprite, which drawFrame later tolerates.
 */
#include "kit/SpriteLookup.h"

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/Object.h>

int SpriteLookup::attach(qv::Object* object, const char* className, const char* label, int frameDelay) {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(label);
    if (sprite == nullptr) {
        // The class name fills both halves of the constructor's name; shots pass their type name
        // here.
        qv::LogManager::getInstance().logMessage("%s::%s(): Warning! Sprite '%s' not found", className,
                                                 className, label);
        // Returns before the frame delay is set, so the object keeps the one it had.
        return -1;
    }
    object->setSprite(sprite);
    object->setFrameDelay(frameDelay);
    return 0;
}

void SpriteLookup::drawFrame(const qv::Object& object, int frame) {
    const qv::Sprite* const sprite = object.getSprite();
    if (sprite == nullptr) {
        return;
    }
    const qv::Position position = object.getPosition();
    qv::GraphicsManager::getInstance().drawSpriteFrame(position.x, position.y, sprite->frameAt(frame),
                                                       object.isSpriteCentered());
}
