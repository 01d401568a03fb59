/*
 * Feeds synthetic key, button and pointer input to the X server over a private connection. The
 * query and input methods need that connection, so check isOpen() before calling them.
 */
#include "FakeDevices.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qvtest {

FakeDevices::FakeDevices() {
    m_display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Nulling the closed connection makes isOpen() false and keeps the destructor from closing it
    // twice.
    if (m_display != nullptr && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

FakeDevices::~FakeDevices() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

int FakeDevices::getMinKeycode() const {
    int min = 0;
    int max = 0;
    XDisplayKeycodes(m_display, &min, &max);
    return min;
}

int FakeDevices::getMaxKeycode() const {
    int min = 0;
    int max = 0;
    XDisplayKeycodes(m_display, &min, &max);
    return max;
}

unsigned long FakeDevices::keySymbolOf(int keycode) const {
    // Group 0, level 0 is the unshifted symbol of the first layout.
    return XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(keycode), 0, 0);
}

void FakeDevices::setKey(int keycode, bool down) {
    // XTest takes a delay here; CurrentTime is 0, so none.
    XTestFakeKeyEvent(m_display, static_cast<unsigned int>(keycode), down ? True : False, CurrentTime);
    // Sends the buffered request and waits for the server; False keeps events already queued.
    XSync(m_display, False);
}

void FakeDevices::setButton(int button, bool down) {
    XTestFakeButtonEvent(m_display, static_cast<unsigned int>(button), down ? True : False, CurrentTime);
    XSync(m_display, False);
}

void FakeDevices::movePointer(int x, int y) {
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

} // namespace qvtest
