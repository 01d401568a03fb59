#include "GraphicsManager.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "CellRecorder.h"
#include "DesktopWorkArea.h"
#include "DisplayProbe.h"
#include "Frame.h"
#include "LogManager.h"
#include "WindowFit.h"
#include "WorldManager.h"

namespace qv {

namespace {

struct NamedColor {
    const char* name;
    ColorCode code;
};

const NamedColor namedColors[] = {
    {"black", BLACK},
    {"red", RED},
    {"green", GREEN},
    {"yellow", YELLOW},
    {"blue", BLUE},
    {"magenta", MAGENTA},
    {"cyan", CYAN},
    {"white", WHITE},
    {"transparent", TRANSPARENT},
    {"background", BACKGROUND},
};

bool isColorCode(int code) {
    return code >= BLACK && code <= BACKGROUND;
}

// Far-off cells must not overflow the conversion to int: clamp well outside any window instead.
int toPixel(float cellSize, long long cells) {
    constexpr float farAway = 1.0e9f;
    const float pixel = cellSize * static_cast<float>(cells);
    if (std::isnan(pixel)) {
        return 0;
    }
    return static_cast<int>(std::clamp(pixel, -farAway, farAway));
}

unsigned nextPowerOfTwo(unsigned value) {
    unsigned power = 1;
    while (power < value && power < (1u << 30)) {
        power <<= 1;
    }
    return power;
}

// One view unit per pixel from the top-left corner, as the default view, but with a power-of-two
// size so that the projection scale is exact. A glyph drawn alone (local corners moved by its
// transform on the GPU) and a batched glyph (corners moved beforehand) then reach the same float
// positions; with the default scale of 2 / width the two round apart now and then and flip the
// shade of a few anti-aliased pixels. The viewport reaches past the picture to keep one unit one
// picture pixel; placed in a window of another size, the picture is scaled uniformly and centred.
sf::View exactPixelView(sf::Vector2i picture, sf::Vector2u window) {
    const unsigned viewWidth = nextPowerOfTwo(static_cast<unsigned>(picture.x));
    const unsigned viewHeight = nextPowerOfTwo(static_cast<unsigned>(picture.y));
    const sf::FloatRect placed = WindowFit::letterbox(picture, window);
    const float scale = placed.width / static_cast<float>(picture.x);
    const float windowWidth = static_cast<float>(window.x);
    const float windowHeight = static_cast<float>(window.y);
    sf::View view(sf::FloatRect(0.0f, 0.0f, static_cast<float>(viewWidth), static_cast<float>(viewHeight)));
    view.setViewport(sf::FloatRect(placed.left / windowWidth, placed.top / windowHeight,
                                   static_cast<float>(viewWidth) * scale / windowWidth,
                                   static_cast<float>(viewHeight) * scale / windowHeight));
    return view;
}

// Below this many quads a frame costs the batch less than composing the whole picture (measured
// with bench/PeerDrawBench under the software rasteriser: about 4.6 ms per composed frame against
// 2.25 us per batched quad).
constexpr int composedQuadThreshold = 2000;

bool isWhole(float value) {
    return value == std::floor(value);
}

unsigned toCharacterSize(float size) {
    constexpr float largest = 65536.0f;
    return size >= 1.0f ? static_cast<unsigned>(std::min(size, largest)) : 0u;
}

} // namespace

ColorCode colorFromName(const std::string& name) {
    for (const NamedColor& color : namedColors) {
        if (name == color.name) {
            return color.code;
        }
    }
    return TRANSPARENT;
}

bool isColorName(const std::string& name) {
    return std::any_of(std::begin(namedColors), std::end(namedColors),
                       [&name](const NamedColor& color) { return name == color.name; });
}

char colorToDigit(int code) {
    return isColorCode(code) ? static_cast<char>('0' + code) : colorToDigit(TRANSPARENT);
}

ColorCode digitToColor(char digit) {
    return digit >= '0' && digit <= '9' ? static_cast<ColorCode>(digit - '0') : TRANSPARENT;
}

sf::Color toSfmlColor(int code) {
    switch (code) {
    case BLACK:
        return sf::Color::Black;
    case RED:
        return sf::Color::Red;
    case GREEN:
        return sf::Color::Green;
    case YELLOW:
        return sf::Color::Yellow;
    case BLUE:
        return sf::Color::Blue;
    case MAGENTA:
        return sf::Color::Magenta;
    case CYAN:
        return sf::Color::Cyan;
    case TRANSPARENT:
        return sf::Color::Transparent;
    case BACKGROUND:
        return GraphicsManager::getInstance().getBackgroundColor();
    default:
        return sf::Color::White;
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
    if (!m_window && openWindow() != 0) {
        log.logMessage("GraphicsManager::startUp(): Error! Failed to allocate new window.");
        log.logMessage("GraphicsManager::startUp(): Error! Cause: %s.", getStartFailure().c_str());
        return -1;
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
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
    m_batch.clear();
    m_compositorKey = {};
    setStarted(false);
}

int GraphicsManager::openWindow() {
    if (m_widthPixels <= 0 || m_heightPixels <= 0) {
        setStartFailure("a window of " + std::to_string(m_widthPixels) + " x " + std::to_string(m_heightPixels) +
                        " pixels has no pixels");
        return -1;
    }
    // SFML ends the program when it cannot reach a display; without one the start fails instead.
    std::string failure;
    DisplayProbe display;
    if (!display.connect(failure)) {
        setStartFailure(failure);
        return -1;
    }
    const sf::VideoMode mode(static_cast<unsigned>(m_widthPixels), static_cast<unsigned>(m_heightPixels), 32);
    m_window = std::make_unique<sf::RenderWindow>(mode, m_title, sf::Style::Default, sf::ContextSettings());
    if (!m_window->isOpen()) {
        m_window.reset();
        setStartFailure("the window could not be created");
        return -1;
    }
    // Asked only once the window holds a connection to the display: a bare X server (no other
    // client) resets when its last client leaves, and would refuse the window's connection meanwhile.
    if (m_fitToDesktop) {
        const sf::IntRect placement = WindowFit::startRect(pictureSize(), DesktopWorkArea::query());
        m_window->setSize(sf::Vector2u(static_cast<unsigned>(placement.width), static_cast<unsigned>(placement.height)));
        m_window->setPosition(sf::Vector2i(placement.left, placement.top));
    }
    m_window->setMouseCursorVisible(false);
    m_window->setVerticalSyncEnabled(true);
    m_fittedSize = sf::Vector2u();
    fitViewToWindow();
    m_composedFrames = 0;
    // The first frame is drawn before any presentFrame has cleared the buffer.
    clearBuffer();
    return 0;
}

int GraphicsManager::loadFont() {
    m_batch.clear();
    m_grid.reset(m_columns, m_rows);
    m_compositorKey = {};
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
    for (sf::Text* text : {&m_glyphText, &m_tileText}) {
        text->setFont(m_font);
        text->setString("");
        text->setCharacterSize(30);
    }
    // Laying the page out now keeps glyph loading out of the first frames.
    if (hasCells()) {
        m_atlas.preload(getGlyphCharacterSize());
        m_atlas.preload(getTileCharacterSize());
    }
    return 0;
}

void GraphicsManager::fitViewToWindow() {
    if (!m_window || m_window->getSize() == m_fittedSize || m_widthPixels <= 0 || m_heightPixels <= 0) {
        return;
    }
    // Cells recorded for the old size go out with the mapping they were recorded for.
    flushDrawing();
    m_fittedSize = m_window->getSize();
    m_window->setView(exactPixelView(pictureSize(), m_fittedSize));
}

sf::Vector2f GraphicsManager::pixelToPicture(sf::Vector2i pixel) {
    if (!m_window) {
        return sf::Vector2f(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    }
    fitViewToWindow();
    return m_window->mapPixelToCoords(pixel);
}

// Whatever reaches past the picture (a sprite half off the screen) would show in the letterbox
// margins; painting them over last keeps them plain.
void GraphicsManager::coverMargins() {
    const sf::Vector2u size = m_window->getSize();
    const sf::FloatRect placed = WindowFit::letterbox(pictureSize(), size);
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const float right = placed.left + placed.width;
    const float bottom = placed.top + placed.height;
    if (placed.left <= 0.0f && placed.top <= 0.0f && right >= width && bottom >= height) {
        return;
    }
    const sf::View picture = m_window->getView();
    m_window->setView(sf::View(sf::FloatRect(0.0f, 0.0f, width, height)));
    const sf::FloatRect margins[] = {
        {0.0f, 0.0f, placed.left, height},
        {right, 0.0f, width - right, height},
        {0.0f, 0.0f, width, placed.top},
        {0.0f, bottom, width, height - bottom},
    };
    for (const sf::FloatRect& margin : margins) {
        if (margin.width > 0.0f && margin.height > 0.0f) {
            sf::RectangleShape cover(sf::Vector2f(margin.width, margin.height));
            cover.setPosition(margin.left, margin.top);
            cover.setFillColor(m_backgroundColor);
            m_window->draw(cover);
        }
    }
    m_window->setView(picture);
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
    return toCharacterSize(std::min(getCellWidth(), getCellHeight()) * 2.0f);
}

unsigned GraphicsManager::getTileCharacterSize() const {
    return toCharacterSize(std::trunc(std::min(getCellWidth(), getCellHeight())) * 2.0f);
}

void GraphicsManager::setDrawMode(DrawMode mode) {
    // Cells recorded so far go out first, so the overdraw order survives the switch.
    if (mode != m_drawMode) {
        flushDrawing();
    }
    m_drawMode = mode;
}

sf::Vector2i GraphicsManager::cellToPixel(int x, int y) const {
    const Position corner = WorldManager::getInstance().getViewBox().corner;
    return sf::Vector2i(toPixel(getCellWidth(), static_cast<long long>(x) - corner.x),
                        toPixel(getCellHeight(), static_cast<long long>(y) - corner.y));
}

// A grid without cells has no cell size to place anything with.
bool GraphicsManager::hasCells() const {
    return m_columns > 0 && m_rows > 0 && m_widthPixels > 0 && m_heightPixels > 0;
}

bool GraphicsManager::canDraw() const {
    return hasCells() && (m_window != nullptr || m_recorder != nullptr);
}

int GraphicsManager::drawGlyph(int x, int y, char ch, int color) {
    if (!canDraw()) {
        return -1;
    }
    if (m_recorder != nullptr) {
        m_recorder->record(DrawnCell{x, y, ch, color, false, TRANSPARENT});
    }
    if (m_window) {
        gridCell(x, y, ch, toSfmlColor(color), sf::Color::Transparent, getGlyphCharacterSize());
        drawGlyphAt(m_glyphText, cellToPixel(x, y), ch, getGlyphCharacterSize(), toSfmlColor(color));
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
    if (m_window) {
        gridCell(x, y, ch, toSfmlColor(foreground), toSfmlColor(background), getTileCharacterSize());
        const sf::Vector2i pixel = cellToPixel(x, y);
        drawTileAt(pixel, toSfmlColor(background));
        drawGlyphAt(m_tileText, pixel, ch, getTileCharacterSize(), toSfmlColor(foreground));
    }
    return 0;
}

// Only batched frames can be composed; the per-cell mode draws on the buffer at once.
void GraphicsManager::gridCell(int x, int y, char ch, sf::Color foreground, sf::Color background,
                               unsigned characterSize) {
    if (m_drawMode == DrawMode::perCell) {
        m_bufferCleared = false;
        return;
    }
    const Position corner = WorldManager::getInstance().getViewBox().corner;
    const long long column = static_cast<long long>(x) - corner.x;
    const long long row = static_cast<long long>(y) - corner.y;
    // Far off the screen: the grid skips such cells anyway.
    constexpr long long far = 1 << 20;
    if (column > -far && column < far && row > -far && row < far) {
        m_grid.add(static_cast<int>(column), static_cast<int>(row), ch, foreground, background, characterSize);
    }
}

sf::FloatRect GraphicsManager::tileRectAt(sf::Vector2i pixel) const {
    const float cellWidth = getCellWidth();
    const float cellHeight = getCellHeight();
    return sf::FloatRect(cellWidth * 0.5f + pixel.x - 5, cellHeight * 0.5f + pixel.y - 12, cellWidth, cellHeight - 1);
}

void GraphicsManager::drawTileAt(sf::Vector2i pixel, sf::Color color) {
    if (m_drawMode == DrawMode::perCell) {
        const sf::FloatRect rect = tileRectAt(pixel);
        sf::RectangleShape tile(sf::Vector2f(rect.width, rect.height));
        tile.setFillColor(color);
        tile.setPosition(rect.left, rect.top);
        m_window->draw(tile);
        return;
    }
    batchTile(m_batch, pixel, color);
}

void GraphicsManager::batchTile(CellBatch& batch, sf::Vector2i pixel, sf::Color color) {
    // Fully transparent paint leaves every pixel as it was.
    if (color.a == 0) {
        return;
    }
    const sf::FloatRect rect = tileRectAt(pixel);
    batch.addTile(rect.left, rect.top, rect.width, rect.height, color, m_atlas.texture(getTileCharacterSize()));
}

void GraphicsManager::drawGlyphAt(sf::Text& text, sf::Vector2i pixel, char ch, unsigned characterSize,
                                  sf::Color color) {
    if (characterSize == 0) {
        return;
    }
    if (m_drawMode == DrawMode::perCell) {
        // Also in the per-cell path: the first glyph of a size lays out the whole page at once.
        m_atlas.glyph(ch, characterSize);
        text.setString(std::string(1, ch));
        text.setStyle(sf::Text::Bold);
        text.setCharacterSize(characterSize);
        text.setFillColor(color);
        text.setPosition(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
        m_window->draw(text);
        return;
    }
    batchGlyph(m_batch, pixel, ch, characterSize, color);
}

void GraphicsManager::batchGlyph(CellBatch& batch, sf::Vector2i pixel, char ch, unsigned characterSize,
                                 sf::Color color) {
    const GlyphQuad* const quad = characterSize == 0 ? nullptr : m_atlas.glyph(ch, characterSize);
    if (color.a == 0 || quad == nullptr || !quad->visible) {
        return;
    }
    batch.addGlyph(static_cast<float>(pixel.x), static_cast<float>(pixel.y), *quad, color,
                   m_atlas.texture(characterSize));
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
    if (m_window && shouldComposeGrid()) {
        m_compositor.draw(*m_window, m_grid, m_coverage, sf::Vector2i(static_cast<int>(getCellWidth()),
                                                                      static_cast<int>(getCellHeight())),
                          m_clearColor);
        ++m_composedFrames;
        m_bufferCleared = false;
    } else if (m_window && !m_batch.isEmpty()) {
        m_batch.draw(*m_window);
        m_bufferCleared = false;
    }
    m_batch.clear();
    m_grid.reset(m_columns, m_rows);
    if (m_window) {
        coverMargins();
    }
}

void GraphicsManager::presentFrame() {
    if (!m_window) {
        m_batch.clear();
        m_grid.reset(m_columns, m_rows);
        return;
    }
    flushDrawing();
    m_window->display();
    fitViewToWindow();
    clearBuffer();
}

void GraphicsManager::clearBuffer() {
    m_window->clear(m_backgroundColor);
    m_clearColor = m_backgroundColor;
    m_bufferCleared = true;
}

// The compositor writes every pixel of the picture from its cells and the colour of the clear, so it
// needs a freshly cleared buffer, the picture unscaled in the window, whole-pixel cells (the batch
// then puts every cell at the same offsets) and one glyph page, the tiles'.
bool GraphicsManager::shouldComposeGrid() {
    if (m_gridComposition == GridComposition::never || !m_bufferCleared || !m_grid.isDrawable() || m_grid.isEmpty()) {
        return false;
    }
    if (m_gridComposition == GridComposition::automatic && m_grid.getQuadCount() < composedQuadThreshold) {
        return false;
    }
    const unsigned characterSize = m_grid.getCharacterSize();
    const bool onePage = characterSize == 0 || characterSize == getTileCharacterSize();
    const sf::Vector2u window = m_window->getSize();
    const bool unscaled = window.x == static_cast<unsigned>(m_widthPixels) &&
                          window.y == static_cast<unsigned>(m_heightPixels);
    const bool sameGrid = m_grid.getTexelColumns() == m_columns + 2 * CellGrid::margin &&
                          m_grid.getTexelRows() == m_rows + 2 * CellGrid::margin;
    return onePage && unscaled && sameGrid && m_clearColor.a == 255 && isWhole(getCellWidth()) &&
           isWhole(getCellHeight()) && compositorReady();
}

bool GraphicsManager::compositorReady() {
    const sf::Vector2u window = m_window->getSize();
    const std::array<int, 5> key = {static_cast<int>(getTileCharacterSize()), static_cast<int>(getCellWidth()),
                                    static_cast<int>(getCellHeight()), static_cast<int>(window.x),
                                    static_cast<int>(window.y)};
    if (key != m_compositorKey) {
        m_compositorKey = key;
        m_compositorReady = calibrateCompositor();
        // Learning drew on the buffer; the frame starts again from the clear it expects.
        m_window->clear(m_clearColor);
        LogManager::getInstance().logMessage("GraphicsManager: dense frames %s.",
                                             m_compositorReady ? "are composed on the processor"
                                                           : "stay with the batch: composing "
                                                             "cannot give the batch's pixels here");
    }
    return m_compositorReady;
}

bool GraphicsManager::calibrateCompositor() {
    const unsigned characterSize = getTileCharacterSize();
    const sf::Vector2i cellSize(static_cast<int>(getCellWidth()), static_cast<int>(getCellHeight()));
    const CellPainter paint = [this, characterSize](CellBatch& batch, sf::Vector2i pixel, char ch,
                                                    sf::Color foreground, sf::Color background) {
        batchTile(batch, pixel, background);
        batchGlyph(batch, pixel, ch, characterSize, foreground);
    };
    if (!m_coverage.learn(*m_window, m_atlas, characterSize, cellSize, paint)) {
        return false;
    }
    // The compositor reads the tile's cell and the one before it each way: all must lie in the grid.
    const sf::IntRect& tile = m_coverage.getTileRect();
    const auto firstTile = [](int corner, int size) { return static_cast<int>(std::floor(-corner / float(size))); };
    const auto lastTile = [](int corner, int size, int picture) {
        return static_cast<int>(std::floor((picture - 1 - corner) / float(size)));
    };
    const bool inGrid = firstTile(tile.left, cellSize.x) - 1 >= -CellGrid::margin &&
                        firstTile(tile.top, cellSize.y) - 1 >= -CellGrid::margin &&
                        lastTile(tile.left, cellSize.x, m_widthPixels) < m_columns + CellGrid::margin &&
                        lastTile(tile.top, cellSize.y, m_heightPixels) < m_rows + CellGrid::margin;
    return inGrid && m_compositor.matchesBatch(*m_window, m_coverage, cellSize, sf::Vector2i(m_columns, m_rows),
                                               characterSize, paint);
}

} // namespace qv
