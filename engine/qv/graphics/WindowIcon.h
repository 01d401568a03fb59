#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/WindowHandle.hpp>

namespace qv {

/// Gives an X window its icon as docks and task switchers read it: the EWMH property _NET_WM_ICON
/// (width, height, then one ARGB pixel in each 32-bit value), which the window library of this
/// distribution does not set itself. Speaks to the display through a connection of its own.
class WindowIcon {
public:
    /// False when the display cannot be reached or the icon is empty.
    static bool show(sf::WindowHandle window, const sf::Image& icon);
};

} // namespace qv
