#include "DisplayQueryTally.h"

#include <dlfcn.h>

#include <atomic>

#include <X11/Xlib.h>

namespace {

std::atomic<long> keyboardCount{0};
std::atomic<long> pointerCount{0};
std::atomic<long> focusCount{0};

// Xlib's own function of that name, found past this program's wrapper.
template <typename Function> Function xlib(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

namespace qvtest {

long DisplayQueryTally::keyboardQueries() {
    return keyboardCount.load();
}

long DisplayQueryTally::pointerQueries() {
    return pointerCount.load();
}

long DisplayQueryTally::focusQueries() {
    return focusCount.load();
}

} // namespace qvtest

// Defined in the program, these take the calls of every library it loads (the dynamic linker
// looks in the program first) and hand them on to Xlib.
extern "C" {

int XQueryKeymap(Display* display, char keys[32]) {
    using Function = int (*)(Display*, char*);
    static const Function real = xlib<Function>("XQueryKeymap");
    ++keyboardCount;
    return real(display, keys);
}

Bool XQueryPointer(Display* display, Window window, Window* root, Window* child, int* rootX, int* rootY,
                   int* windowX, int* windowY, unsigned int* mask) {
    using Function = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
    static const Function real = xlib<Function>("XQueryPointer");
    ++pointerCount;
    return real(display, window, root, child, rootX, rootY, windowX, windowY, mask);
}

int XGetInputFocus(Display* display, Window* focus, int* revertTo) {
    using Function = int (*)(Display*, Window*, int*);
    static const Function real = xlib<Function>("XGetInputFocus");
    ++focusCount;
    return real(display, focus, revertTo);
}

} // extern "C"
