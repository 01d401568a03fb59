// Shows every sprite of the game on the yellow background, each under its label with all its
// frames side by side and numbered, drawn by the engine exactly as the game draws them. Runs from
// the directory that holds "qv-font.ttf" and "sprites/", like the game itself.
//
//   qv-spritesheet                      window until Escape or close
//   qv-spritesheet --screenshot FILE    save the sheet as an image and exit
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "shell/GameResources.h"

namespace {

constexpr int sheetColumns = 180;
constexpr int cellWidthPixels = 7;
constexpr int cellHeightPixels = 15;
// A blank row between label and frames: a tile reaches a little above its row and would cover
// the lower part of the label's glyphs.
constexpr int labelRows = 2;
constexpr int numberRows = 2;
constexpr int gap = 2;

struct SheetEntry {
    const qv::Sprite* sprite;
    std::string label;
    qv::Position corner;
};

int entryWidth(const SheetEntry& entry) {
    const int frames = entry.sprite->getFrameCount() * (entry.sprite->getWidth() + 1);
    return std::max(frames, static_cast<int>(entry.label.size()));
}

int entryHeight(const SheetEntry& entry) {
    return labelRows + entry.sprite->getHeight() + numberRows;
}

// Left to right in load order, starting a new shelf when a sprite does not fit; returns the rows
// the sheet needs.
int layOut(std::vector<SheetEntry>& entries) {
    int x = 1;
    int y = 1;
    int shelfHeight = 0;
    for (SheetEntry& entry : entries) {
        if (x > 1 && x + entryWidth(entry) > sheetColumns) {
            x = 1;
            y += shelfHeight + 1;
            shelfHeight = 0;
        }
        entry.corner = qv::Position(x, y);
        x += entryWidth(entry) + gap;
        shelfHeight = std::max(shelfHeight, entryHeight(entry));
    }
    return y + shelfHeight + 1;
}

void drawEntry(const SheetEntry& entry) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    const qv::Sprite& sprite = *entry.sprite;
    graphics.drawText(entry.corner.x, entry.corner.y, entry.label, qv::ALIGN_LEFT, qv::BLACK);
    const int top = entry.corner.y + labelRows;
    for (int index = 0; index < sprite.getFrameCount(); ++index) {
        const int left = entry.corner.x + index * (sprite.getWidth() + 1);
        graphics.drawSpriteFrame(left, top, sprite.frameAt(index), false);
        if (sprite.getFrameCount() > 1) {
            graphics.drawText(left, top + sprite.getHeight() + 1, qv::toText(index), qv::ALIGN_LEFT,
                              qv::BLUE);
        }
    }
}

std::vector<SheetEntry> loadSprites() {
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    std::vector<SheetEntry> entries;
    for (int i = 0; i < gameResourceCount; ++i) {
        const GameResource& resource = gameResources[i];
        if (resource.kind != GameResource::Kind::sprite) {
            continue;
        }
        if (resources.loadSprite(resource.file, resource.label) != 0) {
            std::fprintf(stderr, "cannot load %s (see quorvel.log)\n", resource.file);
            continue;
        }
        entries.push_back({resources.findSprite(resource.label), resource.label, qv::Position()});
    }
    return entries;
}

int openWindow(int rows) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setColumns(sheetColumns);
    graphics.setRows(rows);
    graphics.setWidthPixels(sheetColumns * cellWidthPixels);
    graphics.setHeightPixels(rows * cellHeightPixels);
    if (graphics.startUp() != 0 || graphics.getWindow() == nullptr) {
        return -1;
    }
    graphics.setBackgroundColor(qv::toSfmlColor(qv::YELLOW));
    // The drawing uses the world's view corner, which starts at (0, 0) over the whole grid.
    qv::WorldManager::getInstance().startUp();
    return 0;
}

void drawSheet(const std::vector<SheetEntry>& entries) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.getWindow()->clear(graphics.getBackgroundColor());
    for (const SheetEntry& entry : entries) {
        drawEntry(entry);
    }
    graphics.flushDrawing();
}

int saveScreenshot(const std::string& path) {
    sf::RenderWindow& window = *qv::GraphicsManager::getInstance().getWindow();
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y)) {
        return -1;
    }
    texture.update(window);
    return texture.copyToImage().saveToFile(path) ? 0 : -1;
}

void showUntilClosed(const std::vector<SheetEntry>& entries) {
    sf::RenderWindow& window = *qv::GraphicsManager::getInstance().getWindow();
    while (window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event)) {
            const bool escape = event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape;
            if (event.type == sf::Event::Closed || escape) {
                window.close();
            }
        }
        if (window.isOpen()) {
            drawSheet(entries);
            qv::GraphicsManager::getInstance().presentFrame();
        }
    }
}

void shutDown() {
    qv::WorldManager::getInstance().shutDown();
    qv::GraphicsManager::getInstance().shutDown();
    qv::ResourceManager::getInstance().shutDown();
    qv::LogManager::getInstance().shutDown();
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        screenshot = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--screenshot FILE]\n", argv[0]);
        return 2;
    }

    qv::LogManager::getInstance().startUp();
    qv::LogManager::getInstance().setFlushEachLine(true);
    qv::ResourceManager::getInstance().startUp();
    std::vector<SheetEntry> entries = loadSprites();
    const int rows = layOut(entries);
    if (openWindow(rows) != 0) {
        std::fprintf(stderr, "cannot open the window (see quorvel.log)\n");
        shutDown();
        return 1;
    }

    int status = 0;
    if (screenshot.empty()) {
        showUntilClosed(entries);
    } else {
        drawSheet(entries);
        if (saveScreenshot(screenshot) != 0) {
            std::fprintf(stderr, "cannot save %s\n", screenshot.c_str());
            status = 1;
        }
    }
    shutDown();
    return status;
}
