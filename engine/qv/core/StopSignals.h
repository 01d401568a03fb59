#pragma once

namespace qv {

// Ctrl+C in the terminal (SIGINT), SIGTERM from the desktop session and SIGHUP (the terminal it was
// started from closed) ask the game to stop; the game loop then ends as "Quit to Desktop" does,
// with the normal shut-down, instead of the program dying mid-step. A second signal before the
// first is handled ends the program at once, so a stuck game can still be stopped from the terminal.
class StopSignals {
public:
    static void install();
    // Back to the default handling; a request not yet taken is dropped.
    static void restore();
    // The signal that asked to stop and has not been taken yet, or 0; taking it clears it.
    static int take();
    // "SIGINT", "SIGTERM", "SIGHUP", or "another signal".
    static const char* nameOf(int signal);
};

} // namespace qv
