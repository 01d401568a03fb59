// Draws the game's sprites in a real window, as the game does, and reads the pixels back: every
// frame must show on the yellow background, and frames that mean different things must look
// different. A glyph on a tiled cell is mostly covered by the tile of the row below, so a change
// made only there can vanish on screen; these tests catch that.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <cstring>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "shell/GameConfiguration.h"
#include "shell/GameResources.h"

namespace {

// A changed glyph stroke already differs in more pixels than this; anti-aliasing noise does not.
constexpr int visiblePixels = 8;

class SpriteSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qv::LogManager::getInstance().startUp();
        qv::ResourceManager::getInstance().startUp();
        for (int i = 0; i < gameResourceCount; ++i) {
            if (gameResources[i].kind == GameResource::Kind::sprite) {
                qv::ResourceManager::getInstance().loadSprite(gameResources[i].file, gameResources[i].label);
            }
        }
        configureGraphics();
        qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        graphics.setHeadless(false);
        graphics.startUp();
        graphics.setBackgroundColor(qv::toSfmlColor(qv::YELLOW));
        qv::WorldManager::getInstance().startUp();
    }

    static void TearDownTestSuite() {
        qv::WorldManager::getInstance().shutDown();
        qv::GraphicsManager::getInstance().shutDown();
        qv::ResourceManager::getInstance().shutDown();
        qv::LogManager::getInstance().shutDown();
    }

    void SetUp() override { ASSERT_NE(qv::GraphicsManager::getInstance().getWindow(), nullptr); }

    static const qv::Sprite& sprite(const std::string& label) {
        const qv::Sprite* found = qv::ResourceManager::getInstance().findSprite(label);
        if (found == nullptr) {
            ADD_FAILURE() << "sprite " << label << " not loaded";
            static const qv::Sprite none(0);
            return none;
        }
        return *found;
    }

    // The window's pixels with only this frame drawn, centred in the view like a game object.
    static sf::Image render(const qv::Frame& frame) {
        qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        sf::RenderWindow& window = *graphics.getWindow();
        window.clear(graphics.getBackgroundColor());
        const qv::Box view = qv::WorldManager::getInstance().getViewBox();
        graphics.drawSpriteFrame(view.corner.x + view.width / 2, view.corner.y + view.height / 2, frame,
                                 true);
        graphics.flushDrawing();
        sf::Texture texture;
        texture.create(window.getSize().x, window.getSize().y);
        texture.update(window);
        return texture.copyToImage();
    }

    static int differingPixels(const sf::Image& a, const sf::Image& b) {
        const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
        const sf::Uint8* first = a.getPixelsPtr();
        const sf::Uint8* second = b.getPixelsPtr();
        int count = 0;
        for (std::size_t at = 0; at < bytes; at += 4) {
            count += std::memcmp(first + at, second + at, 4) != 0 ? 1 : 0;
        }
        return count;
    }

    static std::vector<sf::Image> renderAll(const qv::Sprite& shown) {
        std::vector<sf::Image> images;
        for (int index = 0; index < shown.getFrameCount(); ++index) {
            images.push_back(render(shown.frameAt(index)));
        }
        return images;
    }
};

TEST_F(SpriteSheetTest, EveryFrameOfEverySpriteShowsOnTheBackground) {
    const sf::Image blank = render(qv::Frame(1, 1, " ", "0", "8"));
    for (int i = 0; i < gameResourceCount; ++i) {
        if (gameResources[i].kind != GameResource::Kind::sprite) {
            continue;
        }
        const qv::Sprite& shown = sprite(gameResources[i].label);
        const std::vector<sf::Image> images = renderAll(shown);
        for (std::size_t index = 0; index < images.size(); ++index) {
            EXPECT_GE(differingPixels(images[index], blank), visiblePixels)
                << gameResources[i].label << " frame " << index;
        }
    }
}

// Each frame of these stands for a state or direction the player has to tell apart.
const char* const stateSprites[] = {
    "playertank", "jeep",          "helicopter",     "mortar",          "rocketsoldier", "footsoldier",
    "tuvane",     "borzan",        "pellix",         "pellixpowercell", "smallrock",     "mediumrock",
    "largerock",  "smallbuilding", "mediumbuilding", "largebuilding",   "enemybombshot",
};

TEST_F(SpriteSheetTest, FramesStandingForDifferentStatesLookDifferent) {
    for (const char* label : stateSprites) {
        const std::vector<sf::Image> images = renderAll(sprite(label));
        for (std::size_t a = 0; a < images.size(); ++a) {
            for (std::size_t b = a + 1; b < images.size(); ++b) {
                EXPECT_GE(differingPixels(images[a], images[b]), visiblePixels)
                    << label << " frames " << a << " and " << b;
            }
        }
    }
}

TEST_F(SpriteSheetTest, AnimationsChangeFromEachFrameToTheNext) {
    for (const char* label : {"powerup", "powerup1", "powerup2", "powerup3", "bomber", "landmine",
                              "smallexplosion", "playergunshot", "enemygunshot", "enemyrocketshot"}) {
        const std::vector<sf::Image> images = renderAll(sprite(label));
        ASSERT_GE(images.size(), 2u) << label;
        for (std::size_t index = 0; index < images.size(); ++index) {
            const std::size_t next = (index + 1) % images.size();
            EXPECT_GE(differingPixels(images[index], images[next]), visiblePixels)
                << label << " frames " << index << " and " << next;
        }
    }
}

} // namespace
