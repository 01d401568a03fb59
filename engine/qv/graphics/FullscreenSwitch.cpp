/*
 * Moves a window between its own size and the whole screen, as a request that is confirmed later.
 * toggle asks through coverScreen, which notes the old place and size and the size to reach, then
 * either messages the window manager or moves the window itself. settle compares the window's size
 * with that goal and ends the request as covered or, once the patience runs out, undoes it. X
 * queries and messages travel over a short-lived connection, opened and closed within one call.
 */
#include <qv/graphics/FullscreenSwitch.h>

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <qv/graphics/WindowFit.h>

namespace qv {

namespace {

// The first `count` items of a property of the root window; none when it is missing.
std::vector<unsigned long> rootProperty(Display* display, const char* name, Atom type, long count) {
    std::vector<unsigned long> values;
    // True looks the atom up without creating it; a name that no client has interned cannot name a
    // property.
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return values;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Success is also returned for a missing property or one of another type, so type and format
    // are checked before the data is read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, count, False, type, &actualType, &format,
                           &items, &remaining, &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        // Xlib hands 32-bit properties over as longs.
        const unsigned long* const longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + items);
    }
    // Xlib allocates this buffer, so it has to be given back even when the type check failed.
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// Whether a running window manager announces that it can make windows fullscreen. A manager that
// has gone leaves its announcement behind; its check window tells that it is there.
bool managerCanFullscreen(Display* display) {
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (fullscreen == None || rootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).empty()) {
        return false;
    }
    for (const unsigned long atom : rootProperty(display, "_NET_SUPPORTED", XA_ATOM, 4096)) {
        if (atom == fullscreen) {
            return true;
        }
    }
    return false;
}

// Asks the window manager to add or remove the window's fullscreen state.
void askManager(Display* display, ::Window window, bool fullscreen) {
    // Zeroed, so the slot for a second state, l[2], stays 0 and the message changes just this one.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = fullscreen ? 1 : 0; // add or remove
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}

// The monitors the display shows, each where it sits on the desktop; the whole display when it
// does not say.
std::vector<sf::IntRect> screensOf(Display* display) {
    std::vector<sf::IntRect> screens;
    int count = 0;
    XRRMonitorInfo* const monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; monitors != nullptr && i < count; ++i) {
        if (monitors[i].width > 0 && monitors[i].height > 0) {
            screens.emplace_back(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
        }
    }
    if (monitors != nullptr) {
        XRRFreeMonitors(monitors);
    }
    // Keeps the list from being empty, so that coverScreen has a rectangle to choose.
    if (screens.empty()) {
        const int screen = DefaultScreen(display);
        screens.emplace_back(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    }
    return screens;
}

} // namespace

bool FullscreenSwitch::toggle(sf::Window& window) {
    // A request still pending counts as fullscreen: toggling twice in a row withdraws it instead
    // of asking again.
    if (m_fullscreen || m_pending) {
        restoreWindow(window);
        m_fullscreen = m_pending = false;
        return false;
    }
    m_pending = coverScreen(window);
    m_askedAt = std::chrono::steady_clock::now();
    return m_pending;
}

FullscreenSwitch::Settling FullscreenSwitch::settle(sf::Window& window) {
    if (!m_pending) {
        return Settling::none;
    }
    // Checked before the clock, so a window that has reached the size counts as covered even if
    // the patience has run out too.
    if (window.getSize() == m_screenSize) {
        m_pending = false;
        m_fullscreen = true;
        return Settling::covered;
    }
    // At 1.9 s the wait goes on; from 2 s it ends.
    if (std::chrono::steady_clock::now() - m_askedAt < managerPatience) {
        return Settling::none;
    }
    // A manager that is only slow must not cover the screen later behind the game's back.
    restoreWindow(window);
    m_pending = false;
    m_failure = std::string(m_byManager ? "the window manager did not make the window" : "the window did not") +
                " cover the screen within " + std::to_string(managerPatience.count() / 1000) + " s";
    return Settling::ignored;
}

bool FullscreenSwitch::coverScreen(sf::Window& window) {
    m_failure.clear();
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        m_failure = "the display could not be reached";
        return false;
    }
    // Read before anything moves the window, since restoreWindow returns to these values when no
    // manager was asked.
    m_windowedPosition = window.getPosition();
    m_windowedSize = window.getSize();
    const sf::IntRect current(m_windowedPosition.x, m_windowedPosition.y, static_cast<int>(m_windowedSize.x),
                              static_cast<int>(m_windowedSize.y));
    const sf::IntRect screen = WindowFit::screenHolding(current, screensOf(display));
    // A refusal here leaves the window untouched, and toggle then has nothing pending to undo.
    if (!WindowFit::mayCover(screen)) {
        XCloseDisplay(display);
        m_failure = "the screen is " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                    " pixels, more than the " + std::to_string(WindowFit::maxFullscreenSide) +
                    " a side the game covers";
        return false;
    }
    m_screenSize = sf::Vector2u(static_cast<unsigned>(screen.width), static_cast<unsigned>(screen.height));
    m_byManager = managerCanFullscreen(display);
    if (m_byManager) {
        // A window's id holds for the whole X server, so this connection can name a window created
        // over another.
        askManager(display, window.getSystemHandle(), true);
    } else {
        window.setPosition(sf::Vector2i(screen.left, screen.top));
        window.setSize(sf::Vector2u(static_cast<unsigned>(screen.width), static_cast<unsigned>(screen.height)));
    }
    XCloseDisplay(display);
    return true;
}

void FullscreenSwitch::restoreWindow(sf::Window& window) const {
    // Called with a request pending or fulfilled, so m_byManager and the saved size and position
    // come from the coverScreen call being undone.
    if (!m_byManager) {
        window.setSize(m_windowedSize);
        window.setPosition(m_windowedPosition);
        return;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (display != nullptr) {
        askManager(display, window.getSystemHandle(), false);
        XCloseDisplay(display);
    }
}

} // namespace qv
