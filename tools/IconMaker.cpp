// Draws the desktop icon from a part of a game sprite: every cell of the part becomes a block of a
// cell's pixel size in its tile colour, and the picture is centred on a transparent square and
// shrunk to each icon size. Needs no display: the sprite is read and the pictures written on the CPU.
//
//   qv-iconmaker SPRITE COLUMN ROW WIDTH HEIGHT ICON_NAME OUTPUT_DIR
//
// writes OUTPUT_DIR/hicolor/<size>x<size>/apps/ICON_NAME.png for the usual icon sizes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include "Frame.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "Sprite.h"

namespace {

constexpr int cellWidthPixels = 7;
constexpr int cellHeightPixels = 15;
constexpr unsigned iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct CellRect {
    int column;
    int row;
    int width;
    int height;
};

sf::Color cellColor(const qv::Frame& frame, int column, int row) {
    const size_t i = static_cast<size_t>(row) * static_cast<size_t>(frame.getWidth()) + static_cast<size_t>(column);
    const std::string& digits = frame.getBackgroundDigits();
    const qv::ColorCode tile = i < digits.size() ? qv::digitToColor(digits[i]) : qv::TRANSPARENT;
    // The background colour has no meaning outside the game screen: an icon leaves it transparent.
    if (tile == qv::TRANSPARENT || tile == qv::BACKGROUND) {
        return sf::Color::Transparent;
    }
    return qv::toSfmlColor(tile);
}

// The part of the frame as blocks, centred on a transparent square.
sf::Image drawPart(const qv::Frame& frame, const CellRect& part) {
    const unsigned width = static_cast<unsigned>(part.width * cellWidthPixels);
    const unsigned height = static_cast<unsigned>(part.height * cellHeightPixels);
    const unsigned side = std::max(width, height);
    sf::Image image;
    image.create(side, side, sf::Color::Transparent);
    const unsigned left = (side - width) / 2;
    const unsigned top = (side - height) / 2;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const int column = part.column + static_cast<int>(x) / cellWidthPixels;
            const int row = part.row + static_cast<int>(y) / cellHeightPixels;
            image.setPixel(left + x, top + y, cellColor(frame, column, row));
        }
    }
    return image;
}

// Each target pixel averages the source pixels it covers, weighted by alpha so that transparent
// pixels do not darken the edges.
sf::Image shrink(const sf::Image& source, unsigned size) {
    const unsigned side = source.getSize().x;
    sf::Image result;
    result.create(size, size, sf::Color::Transparent);
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0, alpha = 0;
            unsigned count = 0;
            for (unsigned sy = y * side / size; sy < (y + 1) * side / size; ++sy) {
                for (unsigned sx = x * side / size; sx < (x + 1) * side / size; ++sx) {
                    const sf::Color pixel = source.getPixel(sx, sy);
                    const double weight = pixel.a / 255.0;
                    red += pixel.r * weight;
                    green += pixel.g * weight;
                    blue += pixel.b * weight;
                    alpha += weight;
                    ++count;
                }
            }
            if (alpha > 0) {
                result.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(red / alpha), static_cast<sf::Uint8>(green / alpha),
                                                static_cast<sf::Uint8>(blue / alpha),
                                                static_cast<sf::Uint8>(255.0 * alpha / count)));
            }
        }
    }
    return result;
}

bool fitsFrame(const CellRect& part, const qv::Frame& frame) {
    return part.column >= 0 && part.row >= 0 && part.width > 0 && part.height > 0 &&
           part.column + part.width <= frame.getWidth() && part.row + part.height <= frame.getHeight();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s SPRITE COLUMN ROW WIDTH HEIGHT ICON_NAME OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    resources.startUp();
    const qv::Sprite* const sprite =
        resources.loadSprite(argv[1], "icon") == 0 ? resources.findSprite("icon") : nullptr;
    if (sprite == nullptr || sprite->getFrameCount() == 0) {
        std::fprintf(stderr, "%s: cannot read the sprite %s\n", argv[0], argv[1]);
        return 1;
    }
    const qv::Frame& frame = sprite->frameAt(0);
    const CellRect part{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    if (!fitsFrame(part, frame)) {
        std::fprintf(stderr, "%s: the part lies outside the sprite's %dx%d cells\n", argv[0], frame.getWidth(),
                     frame.getHeight());
        return 1;
    }
    const sf::Image picture = drawPart(frame, part);
    for (const unsigned size : iconSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[7]) / "hicolor" / sizeName / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (std::string(argv[6]) + ".png")).string();
        if (error || !shrink(picture, size).saveToFile(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
