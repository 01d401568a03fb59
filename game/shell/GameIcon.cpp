/*
 * Draws the tank of the loaded title picture as an image and sets it as the window's icon, so the
 * title sprite must be loaded first.
 */
#include "shell/GameIcon.h"

#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>

#include "GameConstants.h"

sf::Image GameIcon::fromLoadedTitle(unsigned size) {
    const qv::Sprite* const title = qv::ResourceManager::getInstance().findSprite(titleImageLabel);
    // A sprite without frames counts as missing too, since frame 0 is read next.
    if (title == nullptr || title->getFrameCount() == 0) {
        return sf::Image();
    }
    return qv::FrameIcon(title->frameAt(0), titleTank).draw(size);
}

void GameIcon::showOnWindow() {
    const sf::Image icon = fromLoadedTitle(windowIconSize);
    if (icon.getSize().x > 0) {
        qv::GraphicsManager::getInstance().getGameWindow().setIcon(icon);
    }
}
