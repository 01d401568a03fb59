#pragma once

#include <SFML/Graphics/Image.hpp>

#include <qv/graphics/FrameIcon.h>

// The game's icon: the tank of the title picture. The desktop's icons (qv-iconmaker, at build time)
// and the window's icon (at start-up) are both drawn from it.
class GameIcon {
public:
    // Where the tank lies in the title picture's first frame.
    static constexpr qv::FrameIcon::Part titleTank{20, 25, 23, 20};
    // The size of the window's icon; the desktop's come in the usual icon sizes.
    static constexpr unsigned windowIconSize = 64;

    // The icon from the title picture's sprite as loaded (label "titlescreenimage"); empty when
    // that sprite is missing.
    static sf::Image fromLoadedTitle(unsigned size);
    // Gives the window its icon; without the title picture the window keeps the desktop's default.
    static void showOnWindow();
};
