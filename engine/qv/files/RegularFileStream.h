#pragma once

#include <cstdint>
#include <string>

#include <SFML/System/InputStream.hpp>

#include <qv/files/RegularFile.h>

namespace qv {

/// A regular file handed to SFML as a stream, so that fonts, sounds and music are opened by the
/// same rule as every other file instead of by SFML itself, which blocks on a FIFO and never
/// returns from a directory. SFML reads fonts and music lazily: the stream must outlive its use.
class RegularFileStream : public sf::InputStream {
public:
    /// false with the reason in getFailure when the file cannot be used.
    bool open(const std::string& path, std::int64_t maxBytes) { return m_file.open(path, maxBytes); }
    /// Why open or the last read failed, as RegularFile::getFailure says it.
    const std::string& getFailure() const { return m_file.getFailure(); }

    /// Up to size bytes into data; -1 on a read error (the reason in getFailure).
    sf::Int64 read(void* data, sf::Int64 size) override;
    /// The new position; -1 when the file is not open, position is negative or the seek failed.
    sf::Int64 seek(sf::Int64 position) override;
    /// The current position, or -1 when the file is not open.
    sf::Int64 tell() override;
    /// The size found when the file was opened, or -1 when it is not open.
    sf::Int64 getSize() override;

private:
    RegularFile m_file;
};

} // namespace qv
