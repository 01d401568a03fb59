#pragma once

namespace qv {

/// Launchers may start the program with its standard streams closed, or with standard output and
/// error a pipe whose reader is gone (`quorvel | head`, a closed terminal). A closed descriptor 0, 1
/// or 2 is taken by the next file opened (the log, the display's connection), which then receives
/// whatever is written to that stream; a write to a pipe without a reader ends the program with
/// SIGPIPE. Both are made harmless before anything else runs.
class StandardStreams {
public:
    /// Opens /dev/null on each of descriptors 0-2 that is closed, and ignores SIGPIPE so that such
    /// a write only fails (and is ignored by whoever wrote it).
    static void secure();
};

} // namespace qv
