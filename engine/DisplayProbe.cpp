/*
 * Opens a connection to the X display and closes it at once; an empty DISPLAY counts as unset, and
 * failure is written only when the answer is false.
 */
#include "DisplayProbe.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace qv {

bool DisplayProbe::answers(std::string& failure) {
    const char* const name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        failure = "no X display (DISPLAY is not set)";
        return false;
    }
    Display* const display = XOpenDisplay(name);
    if (display == nullptr) {
        failure = std::string("cannot connect to the X display \"") + name + "\"";
        return false;
    }
    XCloseDisplay(display);
    return true;
}

} // namespace qv
