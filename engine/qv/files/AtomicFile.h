#pragma once

#include <string>

#include <sys/types.h>

namespace qv {

/// Replaces a file's content so that, whatever happens (a full disk, a crash, a power cut), the
/// file holds either its old content or the whole new one. The new content goes into a fresh
/// temporary file beside it, created exclusively under a name nobody else uses (so nothing that
/// already lies there, a symbolic link least of all, is ever written through), is flushed to the
/// disk, and is then renamed over the file; the directory is flushed too, so the rename lasts.
///
/// The new file is readable and writable by the player alone (0600), whatever the bits of the one
/// it replaces: those may have been set to anything (000 would make every later save unreadable,
/// 0666 would hand the player's data to everyone). The temporary is private from its creation on.
class AtomicFile {
public:
    /// The permission bits of every file replace leaves.
    static constexpr mode_t privateMode = 0600;

    /// true when path now holds content (mode privateMode); false with a reason, the old file left
    /// untouched.
    static bool replace(const std::string& path, const std::string& content, std::string& failure);
    /// What every temporary name for path starts with; a temporary left by a crashed writer can
    /// be recognised by it.
    static std::string temporaryPrefix(const std::string& path);
};

} // namespace qv
