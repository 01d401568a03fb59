#pragma once

#include <string>

struct _XDisplay;

namespace qv {

/// A connection to the X display, made before the window is created: SFML ends the whole program
/// when it cannot reach a display, where the engine wants a failed start it can report. The
/// connection is held until the probe goes away, after the window has its own: an X server whose
/// last client leaves resets itself, and a window opened during that reset cannot connect.
class DisplayProbe {
public:
    DisplayProbe() = default;
    ~DisplayProbe();

    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    /// True when the display named by DISPLAY accepts a connection; otherwise false, with a short
    /// reason for a person ("cannot connect to the X display \":99\"").
    bool connect(std::string& failure);

private:
    _XDisplay* m_display = nullptr;
};

} // namespace qv
