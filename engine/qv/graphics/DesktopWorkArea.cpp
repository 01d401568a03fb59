#include <qv/graphics/DesktopWorkArea.h>

#include <SFML/Window/VideoMode.hpp>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qv {

namespace {

sf::IntRect wholeScreen() {
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return sf::IntRect(0, 0, static_cast<int>(desktop.width), static_cast<int>(desktop.height));
}

// A cardinal property of the root window: values[0..count), or 0 values when it is missing.
unsigned long readCardinals(Display* display, const char* name, long* values, unsigned long count) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, static_cast<long>(count),
                                          False, XA_CARDINAL, &type, &format, &items, &remaining, &data);
    unsigned long read = 0;
    if (status == Success && type == XA_CARDINAL && format == 32 && data != nullptr) {
        // Xlib hands 32-bit properties over as longs.
        const long* const longs = reinterpret_cast<const long*>(data);
        for (; read < items && read < count; ++read) {
            values[read] = longs[read];
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return read;
}

} // namespace

sf::IntRect DesktopWorkArea::query() {
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return wholeScreen();
    }
    // The work area of the first desktop: virtual desktops share one panel layout in practice.
    long area[4] = {};
    const bool announced = readCardinals(display, "_NET_WORKAREA", area, 4) == 4 && area[2] > 0 && area[3] > 0;
    XCloseDisplay(display);
    if (!announced) {
        return wholeScreen();
    }
    return sf::IntRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                       static_cast<int>(area[3]));
}

} // namespace qv
