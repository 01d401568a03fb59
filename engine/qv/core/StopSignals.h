#pragma once

namespace qv {

/// Ctrl+C in the terminal (SIGINT), SIGTERM from the desktop session and SIGHUP (the terminal it was
/// started from closed) ask the game to stop; the game loop then ends as "Quit to Desktop" does,
/// with the normal shut-down, which writes what the player has not saved yet.
///
/// Signals come in bursts: a closing terminal hangs up twice (the shell and the kernel), a logout
/// sends SIGTERM then SIGHUP. Only the first one counts; the others are absorbed, so that none of
/// them cuts the shut-down short. A game that no longer answers still ends on SIGQUIT or SIGKILL.
/// A signal the game was started with ignored (nohup) stays ignored.
class StopSignals {
public:
    /// Takes over the stop signals that are not ignored; clears any earlier request.
    static void install();
    /// Puts back the handling each signal had before install (the default, or ignored); a request
    /// not yet taken is dropped.
    static void restore();
    /// The first signal that asked to stop and has not been taken yet, or 0; taking it clears it,
    /// but every later signal until restore is absorbed all the same.
    static int take();
    /// Whether the signal is ignored now (for a stop signal after install: it was ignored before).
    static bool isIgnored(int signal);
    /// "SIGINT", "SIGTERM", "SIGHUP", or "another signal".
    static const char* nameOf(int signal);
};

} // namespace qv
