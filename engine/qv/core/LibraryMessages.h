#pragma once

namespace qv {

/// The window and audio libraries write their own complaints straight to standard error ("Setting
/// vertical sync not supported", the sound system's "ALSA lib ... cannot find card"): on a machine
/// without a sound card a terminal filled with them at every start. While captured they become log
/// lines instead, where whoever looks into a problem finds them next to the game's own lines.
///
/// Captured: the window library's error stream (sf::err()), and the sound system's error handler
/// when its library is on the machine (found at run time, so playing needs nothing more). The
/// audio back end's own log (lines "AL lib: ...") only repeats what the window library's stream
/// already says, and it has no hook: it is silenced instead, unless the player set ALSOFT_LOGLEVEL.
class LibraryMessages {
public:
    /// Begins every log line that came from the window library's stream.
    static constexpr const char* libraryLinePrefix = "SFML: ";

    /// From now on those messages go to the log, one log line per line they write. Calling it again
    /// changes nothing.
    static void capture();
    /// Gives the messages back to standard error, a line left unfinished written to the log first;
    /// for the log's closing. Nothing happens when they are not captured.
    static void release();
    /// Whether capture is in force (between capture and release).
    static bool isCaptured();
};

} // namespace qv
