#pragma once

#include <cstdint>
#include <string>

namespace qv {

/// The one way the program opens a file it reads (font, sprites, sounds, music, saved scores).
/// Any of them may turn out to be a directory, a FIFO, a device, unreadable, huge, or fail half-way:
/// only a regular file is opened, without ever blocking (a FIFO opened for reading would wait for
/// a writer for ever), never more than a set number of bytes is read, and every failure leaves a
/// reason fit for the log ("is a directory, not a regular file").
class RegularFile {
public:
    /// Whose file it may be: anyone's (the game's data, installed by root), or only the player's
    /// own, never reached through a final symbolic link (OwnedFile).
    enum class Owner { anyone, player };

    RegularFile() = default;
    ~RegularFile();

    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    /// Opens path for reading when it is a regular file of at most maxBytes; false otherwise, with
    /// the reason kept. For anyone's file symbolic links are followed: what counts is the file they
    /// lead to.
    bool open(const std::string& path, std::int64_t maxBytes, Owner owner = Owner::anyone);
    /// Closes the file; nothing when it is not open. The destructor does it too.
    void close();
    /// Whether open succeeded and close has not been called since.
    bool isOpen() const { return m_fd >= 0; }

    /// Up to size bytes from the current position, fewer only at the end of the file or the
    /// cap; -1 on a read error, with the reason kept.
    std::int64_t read(void* data, std::int64_t size);
    /// The new position, or -1.
    std::int64_t seek(std::int64_t position);
    /// The current position in bytes.
    std::int64_t tell() const { return m_position; }
    /// The size found when the file was opened.
    std::int64_t getSize() const { return m_size; }

    /// Why the last open or read failed, as the end of a sentence that starts with the file's name.
    const std::string& getFailure() const { return m_failure; }

    /// The whole of a regular file of at most maxBytes; false with the reason otherwise.
    static bool readWhole(const std::string& path, std::int64_t maxBytes, std::string& content,
                          std::string& failure, Owner owner = Owner::anyone);

private:
    bool fail(const std::string& reason);

    int m_fd = -1;
    std::int64_t m_size = 0;
    std::int64_t m_position = 0;
    std::int64_t m_maxBytes = 0;
    std::string m_failure;
};

} // namespace qv
