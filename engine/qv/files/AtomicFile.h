#pragma once

#include <string>

#include <sys/types.h>

namespace qv {

// Replaces a file's content so that, whatever happens (a full disk, a crash, a power cut), the
// file holds either its old content or the whole new one. The new content goes into a fresh
// temporary file beside it, created exclusively under a name nobody else uses (so nothing that
// already lies there, a symbolic link least of all, is ever written through), is flushed to the
// disk, and is then renamed over the file; the directory is flushed too, so the rename lasts.
//
// The new file gets the permission bits of the one it replaces when that is the player's own
// regular file (OwnedFile), so a player who made the file private keeps it private; a new file is
// readable by the player alone. The temporary is private from its creation on.
class AtomicFile {
public:
    // true when path now holds content; false with a reason, the old file left untouched.
    static bool replace(const std::string& path, const std::string& content, std::string& failure);
    // The same with the new file's permission bits given (only the bits of 0777 count).
    static bool replace(const std::string& path, const std::string& content, mode_t mode, std::string& failure);
    // The permission bits replace gives path: those of the player's own regular file there, else 0600.
    static mode_t modeFor(const std::string& path);
    // What every temporary name for path starts with; a temporary left by a crashed writer can
    // be recognised by it.
    static std::string temporaryPrefix(const std::string& path);
};

} // namespace qv
