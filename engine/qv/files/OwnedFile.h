#pragma once

#include <string>

#include <sys/stat.h>

namespace qv {

/// The player's own files (log, saved scores, settings, locks, temporaries, damaged copies) and the
/// folders that hold them. Another local user may be able to write to such a folder (a shared or
/// group-writable one, one pointed at by an XDG variable) and plant a symbolic link or a file of
/// their own under a name the game uses; the game must then neither write through the link into
/// one of the player's files nor hand the player's bytes to the other user. So these files are
/// opened only when they are regular files, never through a final symbolic link (not even one the
/// player made: the game writes these files by replacing them, which a link would not survive),
/// only when they belong to the effective user, and they are created readable by the player alone.
/// The game's own data (sprites, sounds, font), installed and owned by root, is read by RegularFile.
class OwnedFile {
public:
    /// Opens path (flags as for open(2), O_CREAT creating the file 0600) without following a final
    /// link and without blocking on a FIFO; the descriptor is returned only when it is a regular
    /// file of the effective user (opened for writing: with no other name, no hard link), and is
    /// then blocking again. -1 with a reason otherwise, the end of a sentence that starts with the
    /// file's name ("is a symbolic link, which is not followed").
    static int open(const std::string& path, int flags, std::string& failure);

    /// Whether a folder, not reached through a final link, belongs to the effective user; the
    /// reason otherwise.
    static bool checkFolder(const std::string& path, std::string& failure);
    /// Makes the folder (0700) when it is missing, then checks it as checkFolder does.
    static bool createFolder(const std::string& path, std::string& failure);

    /// Why what stat or fstat found may not be used as the player's regular file; empty when it may.
    static std::string problemWith(const struct stat& status);
    /// The folder path lies in, "." for a bare name.
    static std::string folderOf(const std::string& path);
};

} // namespace qv
