#pragma once

#include <SFML/Graphics/Rect.hpp>

namespace qv {

/// The part of the desktop where windows may go: the screen less panels and docks, as the window
/// manager announces it; the whole screen when no window manager says.
class DesktopWorkArea {
public:
    static sf::IntRect query();
};

} // namespace qv
