/*
 * Builds a frame from the size and strings as given, without comparing the strings' lengths with
 * width times height.
 */
#include <qv/resources/Frame.h>

namespace qv {

Frame::Frame() = default;

Frame::Frame(int width, int height, const std::string& characters, const std::string& foregroundDigits,
             const std::string& backgroundDigits)
    : m_width(width), m_height(height), m_characters(characters), m_foregroundDigits(foregroundDigits),
      m_backgroundDigits(backgroundDigits) {}

} // namespace qv
