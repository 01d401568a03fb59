/*
 * Writes on the root window the two properties by which a window manager makes itself known, and
 * deletes them when the object goes. One connection serves both ends; when it cannot be opened it
 * stays null, and constructor and destructor do nothing more.
 */
#include "AnnouncedFullscreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qvtest {

namespace {

constexpr const char* checkProperty = "_NET_SUPPORTING_WM_CHECK";
constexpr const char* supportedProperty = "_NET_SUPPORTED";

} // namespace

AnnouncedFullscreen::AnnouncedFullscreen() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr) {
        return;
    }
    const ::Window root = DefaultRootWindow(m_display);
    // The manager's check window: any window that exists will do.
    XChangeProperty(m_display, root, XInternAtom(m_display, checkProperty, False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&root), 1);
    // Passing False makes the server create an atom that does not exist yet. Xlib takes format 32
    // data as an array of longs, which Atom matches, not as 32-bit integers.
    const Atom supported[] = {XInternAtom(m_display, "_NET_WM_STATE", False),
                              XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False)};
    XChangeProperty(m_display, root, XInternAtom(m_display, supportedProperty, False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
    // Xlib queues its requests; the sync makes sure the server has handled them before another
    // client looks for the properties.
    XSync(m_display, False);
}

AnnouncedFullscreen::~AnnouncedFullscreen() {
    if (m_display == nullptr) {
        return;
    }
    const ::Window root = DefaultRootWindow(m_display);
    XDeleteProperty(m_display, root, XInternAtom(m_display, checkProperty, False));
    XDeleteProperty(m_display, root, XInternAtom(m_display, supportedProperty, False));
    XSync(m_display, False);
    XCloseDisplay(m_display);
}

} // namespace qvtest
