// Placeholder until the window and drawing land.
#include "GraphicsManager.h"

#include "Frame.h"

namespace qv {

ColorCode colorFromName(const std::string&) {
    return TRANSPARENT;
}
bool isColorName(const std::string&) {
    return false;
}
char colorToDigit(int) {
    return '8';
}
ColorCode digitToColor(char) {
    return TRANSPARENT;
}
sf::Color toSfmlColor(int) {
    return sf::Color::White;
}
std::string toText(int number) {
    return std::to_string(number);
}

GraphicsManager& GraphicsManager::getInstance() {
    // Built on the first call and kept until the program ends.
    static GraphicsManager instance;
    return instance;
}

GraphicsManager::GraphicsManager() {
    setTypeName("GraphicsManager");
}
GraphicsManager::~GraphicsManager() = default;

int GraphicsManager::startUp() {
    // From here the pixel size setters do nothing, until shutDown() clears the flag again.
    setStarted(true);
    return 0;
}
void GraphicsManager::shutDown() {
    setStarted(false);
}
void GraphicsManager::setWidthPixels(int width) {
    if (!isStarted())
        m_widthPixels = width;
}
void GraphicsManager::setHeightPixels(int height) {
    if (!isStarted())
        m_heightPixels = height;
}
float GraphicsManager::getCellWidth() const {
    // The cast keeps the fraction: 1024 pixels over 80 columns give 12.8, where whole numbers
    // would give 12. The result follows the current column count, which can change even after the
    // start.
    return static_cast<float>(m_widthPixels) / m_columns;
}
float GraphicsManager::getCellHeight() const {
    // The default 768 pixels over 24 rows give 32.
    return static_cast<float>(m_heightPixels) / m_rows;
}
int GraphicsManager::drawGlyph(int, int, char, int) {
    return -1;
}
int GraphicsManager::drawGlyphOnTile(int, int, char, int, int) {
    return -1;
}
int GraphicsManager::drawText(int, int, const std::string&, int, int) {
    return -1;
}
int GraphicsManager::drawSpriteFrame(int, int, const Frame& frame, bool) {
    return frame.isEmpty() ? -1 : 0;
}
void GraphicsManager::presentFrame() {}
sf::Vector2i GraphicsManager::cellToPixel(int, int) const {
    return {};
}

} // namespace qv
