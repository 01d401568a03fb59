#pragma once

#include <string>

namespace qv {

// Replaces a file's content so that, whatever happens (a full disk, a crash, a power cut), the
// file holds either its old content or the whole new one. The new content goes into a fresh
// temporary file beside it, created exclusively under a name nobody else uses (so nothing that
// already lies there, a symbolic link least of all, is ever written through), is flushed to the
// disk, and is then renamed over the file; the directory is flushed too, so the rename lasts.
class AtomicFile {
public:
    // true when path now holds content; false with a reason, the old file left untouched.
    static bool replace(const std::string& path, const std::string& content, std::string& failure);
    // What every temporary name for path starts with; a temporary left by a crashed writer can
    // be recognised by it.
    static std::string temporaryPrefix(const std::string& path);
};

} // namespace qv
