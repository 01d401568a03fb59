/*
 * Passes SFML's stream calls on to the checked file, answering -1 for the position and size while
 * no file is open.
 */
#include <qv/files/RegularFileStream.h>

namespace qv {

sf::Int64 RegularFileStream::read(void* data, sf::Int64 size) {
    return m_file.read(data, size);
}

sf::Int64 RegularFileStream::seek(sf::Int64 position) {
    return m_file.seek(position);
}

sf::Int64 RegularFileStream::tell() {
    return m_file.isOpen() ? m_file.tell() : -1;
}

sf::Int64 RegularFileStream::getSize() {
    return m_file.isOpen() ? m_file.getSize() : -1;
}

} // namespace qv
