#pragma once

#include <string>

namespace qv {

// Whether an X display answers, asked before the window is created: SFML ends the whole program
// when it cannot reach one, where the engine wants a failed start it can report.
class DisplayProbe {
public:
    // True when the display named by DISPLAY accepts a connection; otherwise false, with a short
    // reason for a person ("cannot connect to the X display \":99\"").
    static bool answers(std::string& failure);
};

} // namespace qv
