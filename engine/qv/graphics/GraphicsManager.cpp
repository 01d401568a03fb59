#include <qv/graphics/GraphicsManager.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include <qv/core/LogManager.h>
#include <qv/graphics/CellRecorder.h>
#include <qv/resources/Frame.h>

namespace qv {

namespace {

// Far-off cells must not overflow the conversion to int: clamp well outside any window instead.
int toPixel(float cellSize, long long cells) {
    constexpr float farAway = 1.0e9f;
    const float pixel = cellSize * static_cast<float>(cells);
    if (std::isnan(pixel)) {
        return 0;
    }
    return static_cast<int>(std::clamp(pixel, -farAway, farAway));
}

} // namespace

sf::Color toSfmlColor(int code) {
    switch (code) {
    case TRANSPARENT:
        return sf::Color::Transparent;
    case BACKGROUND:
        return GraphicsManager::getInstance().getBackgroundColor();
    default:
        return GraphicsManager::getInstance().getPalette().colorOf(code);
    }
}

std::string toText(int number) {
    return std::to_string(number);
}

GraphicsManager& GraphicsManager::getInstance() {
    static GraphicsManager instance;
    return instance;
}

GraphicsManager::GraphicsManager() {
    setTypeName("GraphicsManager");
    m_window.setTitle(windowTitle);
}

GraphicsManager::~GraphicsManager() = default;

int GraphicsManager::startUp() {
    if (isStarted()) {
        return 0;
    }
    setStartFailure("");
    if (m_headless) {
        setStarted(true);
        return 0;
    }
    LogManager& log = LogManager::getInstance();
    // A window left from a start whose font failed is reused: there is only ever one window.
    if (!m_window.isOpen()) {
        std::string failure;
        m_window.setGrid(sf::Vector2i(m_columns, m_rows), pictureSize());
        if (m_window.open(failure) != 0) {
            setStartFailure(failure);
            log.logMessage("GraphicsManager::startUp(): Error! Failed to allocate new window.");
            log.logMessage("GraphicsManager::startUp(): Error! Cause: %s.", getStartFailure().c_str());
            return -1;
        }
        m_composed.resetComposedFrameCount();
        // The first frame is drawn before any presentFrame has cleared the buffer.
        clearBuffer();
    }
    if (loadFont() != 0) {
        std::cout << "Error! Unable to load font " << m_fontFile << "." << std::endl;
        log.logMessage("GraphicsManager::startUp(): Error! Unable to load font.");
        log.logMessage("GraphicsManager::startUp(): Error! Cause: %s.", getStartFailure().c_str());
        return -1;
    }
    setStarted(true);
    return 0;
}

void GraphicsManager::shutDown() {
    m_window.close();
    m_batched.clear();
    m_composed.forgetCalibration();
    setStarted(false);
}

int GraphicsManager::loadFont() {
    m_batched.clear();
    m_composed.reset();
    m_composed.forgetCalibration();
    m_atlas.setFont(nullptr);
    // The font keeps reading its file while glyphs are drawn, so the file stays open with it.
    auto file = std::make_unique<RegularFileStream>();
    const std::string quoted = std::string("the font \"") + m_fontFile + "\"";
    if (!file->open(m_fontFile, maxFontFileBytes)) {
        setStartFailure(quoted + " " + file->getFailure());
        return -1;
    }
    if (!m_font.loadFromStream(*file)) {
        const std::string& failure = file->getFailure();
        setStartFailure(quoted + " " + (failure.empty() ? "is not a font that can be read" : failure));
        return -1;
    }
    m_fontStream = std::move(file);
    m_atlas.setFont(&m_font);
    m_perCell.setFont(m_font);
    // Laying the page out now keeps glyph loading out of the first frames.
    if (hasCells()) {
        const CellShape shape = drawnShape();
        m_atlas.preload(shape.glyphCharacterSize());
        m_atlas.preload(shape.tileCharacterSize());
    }
    return 0;
}

void GraphicsManager::fitViewToWindow() {
    m_window.setGrid(sf::Vector2i(m_columns, m_rows), pictureSize());
    if (!m_window.needsFitting() || m_widthPixels <= 0 || m_heightPixels <= 0) {
        return;
    }
    // Cells recorded for the old size go out with the mapping they were recorded for.
    flushDrawing();
    m_window.fitView();
}

void GraphicsManager::setFullscreen(bool fullscreen) {
    if (!m_window.isOpen() || fullscreen == isFullscreenAsked()) {
        return;
    }
    // Cells queued so far belong to the old placement.
    flushDrawing();
    m_window.setFullscreen(fullscreen);
    LogManager& log = LogManager::getInstance();
    if (!fullscreen) {
        log.logMessage("GraphicsManager::setFullscreen(): Windowed.");
    } else if (!m_window.isFullscreenPending()) {
        log.logMessage("GraphicsManager::setFullscreen(): Error! Fullscreen refused: %s; the window stays as it is.",
                       m_window.getFullscreenFailure().c_str());
    } else {
        // Without a window manager the window covers the screen already.
        settleFullscreen();
    }
    fitViewToWindow();
}

bool GraphicsManager::settleFullscreen() {
    switch (m_window.settleFullscreen()) {
    case FullscreenSwitch::Settling::none:
        return false;
    case FullscreenSwitch::Settling::covered:
        LogManager::getInstance().logMessage("GraphicsManager::setFullscreen(): Fullscreen.");
        return true;
    case FullscreenSwitch::Settling::ignored:
        LogManager::getInstance().logMessage("GraphicsManager::setFullscreen(): Error! Fullscreen refused: %s; the "
                                             "window stays as it is.",
                                             m_window.getFullscreenFailure().c_str());
        return true;
    }
    return false;
}

sf::Vector2f GraphicsManager::pixelToPicture(sf::Vector2i pixel) {
    fitViewToWindow();
    return m_window.pixelToPicture(pixel);
}

void GraphicsManager::setWidthPixels(int width) {
    if (!isStarted()) {
        m_widthPixels = width;
    }
}

void GraphicsManager::setHeightPixels(int height) {
    if (!isStarted()) {
        m_heightPixels = height;
    }
}

float GraphicsManager::getCellWidth() const {
    return static_cast<float>(m_widthPixels) / static_cast<float>(m_columns);
}

float GraphicsManager::getCellHeight() const {
    return static_cast<float>(m_heightPixels) / static_cast<float>(m_rows);
}

unsigned GraphicsManager::getGlyphCharacterSize() const {
    return gridShape().glyphCharacterSize();
}

unsigned GraphicsManager::getTileCharacterSize() const {
    return gridShape().tileCharacterSize();
}

CellShape GraphicsManager::gridShape() const {
    return CellShape::ofGrid(sf::Vector2f(getCellWidth(), getCellHeight()));
}

CellShape GraphicsManager::drawnShape() const {
    const sf::Vector2i cell = m_window.isOpen() ? m_window.getDrawnCell() : sf::Vector2i();
    return cell.x > 0 && cell.y > 0 ? CellShape::drawn(sf::Vector2f(getCellWidth(), getCellHeight()), cell)
                                    : gridShape();
}

sf::Vector2i GraphicsManager::drawnPixel(int x, int y, const CellShape& shape) const {
    return sf::Vector2i(toPixel(shape.getSize().x, static_cast<long long>(x) - m_viewOrigin.x),
                        toPixel(shape.getSize().y, static_cast<long long>(y) - m_viewOrigin.y));
}

void GraphicsManager::setPalette(const Palette& palette) {
    // A background of one of the palette's colours (the game's field) is that colour in the new one.
    for (int code = BLACK; code <= WHITE; ++code) {
        if (m_backgroundColor == m_palette.colorOf(code)) {
            m_backgroundColor = palette.colorOf(code);
            break;
        }
    }
    m_palette = palette;
}

sf::Color GraphicsManager::getMarginColor() const {
    if (m_marginColorSet) {
        return m_marginColor;
    }
    // Dark enough to tell apart from the field, of its hue so as not to draw the eye.
    const auto darker = [](sf::Uint8 channel) { return static_cast<sf::Uint8>(channel * 2 / 5); };
    return sf::Color(darker(m_backgroundColor.r), darker(m_backgroundColor.g), darker(m_backgroundColor.b));
}

void GraphicsManager::setMarginColor(sf::Color color) {
    m_marginColor = color;
    m_marginColorSet = color.a != 0;
}

void GraphicsManager::setDrawMode(DrawMode mode) {
    // Cells recorded so far go out first, so the overdraw order survives the switch.
    if (mode != m_drawMode) {
        flushDrawing();
    }
    m_drawMode = mode;
}

sf::Vector2i GraphicsManager::cellToPixel(int x, int y) const {
    return drawnPixel(x, y, gridShape());
}

// A grid without cells has no cell size to place anything with.
bool GraphicsManager::hasCells() const {
    return m_columns > 0 && m_rows > 0 && m_widthPixels > 0 && m_heightPixels > 0;
}

bool GraphicsManager::canDraw() const {
    return hasCells() && (m_window.isOpen() || m_recorder != nullptr);
}

GridLayout GraphicsManager::layout() const {
    const CellShape shape = drawnShape();
    const sf::Vector2i picture = m_window.isOpen() ? m_window.getPictureSize() : pictureSize();
    return GridLayout{sf::Vector2i(m_columns, m_rows), shape, picture, shape.tileCharacterSize(),
                      shape.glyphCharacterSize()};
}

int GraphicsManager::drawGlyph(int x, int y, char ch, int color) {
    if (!canDraw()) {
        return -1;
    }
    if (m_recorder != nullptr) {
        m_recorder->record(DrawnCell{x, y, ch, color, false, TRANSPARENT});
    }
    if (m_window.isOpen()) {
        drawCell(x, y, ch, toSfmlColor(color), sf::Color::Transparent, false);
    }
    return 0;
}

int GraphicsManager::drawGlyphOnTile(int x, int y, char ch, int foreground, int background) {
    if (!canDraw()) {
        return -1;
    }
    if (m_recorder != nullptr) {
        m_recorder->record(DrawnCell{x, y, ch, foreground, true, background});
    }
    if (m_window.isOpen()) {
        drawCell(x, y, ch, toSfmlColor(foreground), toSfmlColor(background), true);
    }
    return 0;
}

// Per cell, the cell is drawn on the buffer at once; batched, it is queued, and flushDrawing
// composes the queue or hands it to the batch.
void GraphicsManager::drawCell(int x, int y, char ch, sf::Color foreground, sf::Color background, bool onTile) {
    // Placed for the window as it was last fitted, as its view is.
    const CellShape shape = drawnShape();
    const unsigned characterSize = onTile ? shape.tileCharacterSize() : shape.glyphCharacterSize();
    const sf::Vector2i pixel = drawnPixel(x, y, shape);
    if (m_drawMode == DrawMode::perCell) {
        m_window.markDrawn();
        if (onTile) {
            m_perCell.drawTile(*m_window.get(), shape.tileRect(pixel), background);
        }
        m_perCell.drawGlyph(*m_window.get(), pixel, ch, characterSize, foreground, onTile);
        return;
    }
    m_composed.record(QueuedCell{pixel, ch, onTile, characterSize, foreground, background});
}

// Frames that are not composed reach the batch only now, so composed frames never pay for its
// vertices.
void GraphicsManager::batchQueuedCells() {
    const CellShape shape = drawnShape();
    for (const QueuedCell& cell : m_composed.getCells()) {
        if (cell.onTile) {
            m_batched.addTile(shape.tileRect(cell.pixel), cell.background, shape.tileCharacterSize());
        }
        m_batched.addGlyph(cell.pixel, cell.ch, cell.characterSize, cell.foreground);
    }
}

int GraphicsManager::drawText(int x, int y, const std::string& text, int alignment, int color) {
    const int length = static_cast<int>(text.size());
    int start = x;
    if (alignment == ALIGN_CENTER) {
        start -= length / 2;
    } else if (alignment == ALIGN_RIGHT) {
        start -= length;
    }
    for (int i = 0; i < length; ++i) {
        if (drawGlyph(start + i, y, text[static_cast<size_t>(i)], color) != 0) {
            return -1;
        }
    }
    return 0;
}

int GraphicsManager::drawSpriteFrame(int x, int y, const Frame& frame, bool centered) {
    if (frame.isEmpty()) {
        return -1;
    }
    const int width = frame.getWidth();
    const int height = frame.getHeight();
    const int offsetX = centered ? width / 2 : 0;
    const int offsetY = centered ? height / 2 : 0;
    const std::string& characters = frame.getCharacters();
    const std::string& foreground = frame.getForegroundDigits();
    const std::string& background = frame.getBackgroundDigits();
    // A hand-built frame may hold fewer characters or digits than its size says: missing cells
    // show nothing and a missing digit reads as transparent.
    const auto digitAt = [](const std::string& digits, size_t i) {
        return i < digits.size() ? digits[i] : colorToDigit(TRANSPARENT);
    };
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const size_t i =
                static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
            if (i >= characters.size()) {
                return 0;
            }
            drawGlyphOnTile(x - offsetX + column, y - offsetY + row, characters[i],
                            digitToColor(digitAt(foreground, i)), digitToColor(digitAt(background, i)));
        }
    }
    return 0;
}

void GraphicsManager::flushDrawing() {
    if (m_window.isOpen()) {
        if (m_composed.draw(m_window, layout(), m_atlas, m_batched)) {
            m_window.markDrawn();
        } else {
            batchQueuedCells();
            if (!m_batched.isEmpty()) {
                m_batched.draw(*m_window.get());
                m_window.markDrawn();
            }
        }
    }
    m_batched.clear();
    m_composed.reset();
    m_window.coverMargins(getMarginColor());
}

void GraphicsManager::presentFrame() {
    if (!m_window.isOpen()) {
        m_batched.clear();
        m_composed.reset();
        return;
    }
    flushDrawing();
    m_window.display();
    if (settleFullscreen() && m_fullscreenListener) {
        m_fullscreenListener();
    }
    fitViewToWindow();
    clearBuffer();
}

void GraphicsManager::discardFrame() {
    m_batched.clear();
    m_composed.reset();
    if (m_window.isOpen()) {
        clearBuffer();
    }
}

void GraphicsManager::clearBuffer() {
    m_window.clear(m_backgroundColor);
}

} // namespace qv
