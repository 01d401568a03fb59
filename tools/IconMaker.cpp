// Draws the desktop icons at the usual icon sizes from the title picture's sprite file, as the game
// draws its window's icon (GameIcon). Needs no display: the sprite is read and the pictures written
// on the CPU.
//
//   qv-iconmaker TITLE_SPRITE ICON_NAME OUTPUT_DIR
//
// writes OUTPUT_DIR/hicolor/<size>x<size>/apps/ICON_NAME.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include <qv/resources/ResourceManager.h>

#include "GameConstants.h"
#include "shell/GameIcon.h"

namespace {

constexpr unsigned iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TITLE_SPRITE ICON_NAME OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    resources.startUp();
    if (resources.loadSprite(argv[1], titleImageLabel) != 0) {
        std::fprintf(stderr, "%s: cannot read the sprite %s\n", argv[0], argv[1]);
        return 1;
    }
    for (const unsigned size : iconSizes) {
        const sf::Image icon = GameIcon::fromLoadedTitle(size);
        if (icon.getSize().x == 0) {
            std::fprintf(stderr, "%s: the icon's part lies outside the sprite %s\n", argv[0], argv[1]);
            return 1;
        }
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[3]) / "hicolor" / sizeName / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
        if (error || !icon.saveToFile(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
