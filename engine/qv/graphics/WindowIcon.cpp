/*
 * Sets a window's icon on X11 by writing its pixels to the window's _NET_WM_ICON property.
 */
#include <qv/graphics/WindowIcon.h>

#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qv {

bool WindowIcon::show(sf::WindowHandle window, const sf::Image& icon) {
    const sf::Vector2u size = icon.getSize();
    if (window == 0 || size.x == 0 || size.y == 0) {
        return false;
    }
    // A connection of its own is enough, since window ids hold for the whole X server, not for one
    // client.
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // Xlib takes 32-bit properties as longs.
    std::vector<unsigned long> property;
    property.reserve(2 + static_cast<size_t>(size.x) * size.y);
    // Width and height lead, then the pixels row by row from the top.
    property.push_back(size.x);
    property.push_back(size.y);
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color pixel = icon.getPixel(x, y);
            // Alpha goes in the highest byte: opaque red becomes 0xffff0000.
            property.push_back(static_cast<unsigned long>(pixel.a) << 24 | static_cast<unsigned long>(pixel.r) << 16 |
                               static_cast<unsigned long>(pixel.g) << 8 | pixel.b);
        }
    }
    // The length counts 32-bit items, not bytes.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(property.size()));
    XCloseDisplay(display); // flushes the request
    // True means the request was sent, not that a window manager shows the icon.
    return true;
}

} // namespace qv
