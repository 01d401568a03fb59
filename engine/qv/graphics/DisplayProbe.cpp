/*
 * Keeps one Xlib connection, opened at the first connect and closed with the object.
 */
#include <qv/graphics/DisplayProbe.h>

#include <cstdlib>

#include <X11/Xlib.h>

namespace qv {

DisplayProbe::~DisplayProbe() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

bool DisplayProbe::connect(std::string& failure) {
    const char* const name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        failure = "no X display (DISPLAY is not set)";
        return false;
    }
    // A repeated call keeps the connection already held instead of opening another and losing the
    // first.
    if (m_display == nullptr) {
        m_display = XOpenDisplay(name);
    }
    if (m_display == nullptr) {
        failure = std::string("cannot connect to the X display \"") + name + "\"";
        return false;
    }
    return true;
}

} // namespace qv
