#pragma once

// Xlib's connection type, kept out of this header so that its macros stay out of the tests.
struct _XDisplay;

// The display's keyboard and mouse driven directly by keycode and button number (the XTest
// extension), for tests that go through every key the display has. Each call returns once the
// display server has acted on it.
namespace qvtest {

class FakeDevices {
public:
    // Opens a connection of its own; isOpen() says whether it and the extension are there.
    FakeDevices();
    ~FakeDevices();
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // The range of keycodes the display's keyboard has, and the first key symbol of a keycode.
    int getMinKeycode() const;
    int getMaxKeycode() const;
    unsigned long keySymbolOf(int keycode) const;

    void setKey(int keycode, bool down);
    // X numbering: 1 left, 2 middle, 3 right.
    void setButton(int button, bool down);
    // Moves the pointer to a pixel of the screen.
    void movePointer(int x, int y);

private:
    _XDisplay* m_display = nullptr;
};

} // namespace qvtest
