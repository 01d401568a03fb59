#pragma once

#include <cstdint>
#include <string>

#include <SFML/System/InputStream.hpp>

#include <qv/files/RegularFile.h>

namespace qv {

// A regular file handed to SFML as a stream, so that fonts, sounds and music are opened by the
// same rule as every other file instead of by SFML itself, which blocks on a FIFO and never
// returns from a directory. SFML reads fonts and music lazily: the stream must outlive its use.
class RegularFileStream : public sf::InputStream {
public:
    // false with the reason in getFailure when the file cannot be used.
    bool open(const std::string& path, std::int64_t maxBytes) { return m_file.open(path, maxBytes); }
    const std::string& getFailure() const { return m_file.getFailure(); }

    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    RegularFile m_file;
};

} // namespace qv
