#include <qv/graphics/GameWindow.h>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include <qv/graphics/DesktopWorkArea.h>
#include <qv/graphics/DisplayProbe.h>
#include <qv/graphics/WindowFit.h>
#include <qv/graphics/WindowIcon.h>

namespace qv {

namespace {

unsigned nextPowerOfTwo(unsigned value) {
    unsigned power = 1;
    while (power < value && power < (1u << 30)) {
        power <<= 1;
    }
    return power;
}

} // namespace

// One view unit per pixel from the top-left corner, as the default view, but with a power-of-two
// size so that the projection scale is exact. A glyph drawn alone (local corners moved by its
// transform on the GPU) and a batched glyph (corners moved beforehand) then reach the same float
// positions; with the default scale of 2 / width the two round apart now and then and flip the
// shade of a few anti-aliased pixels. The viewport reaches past the picture to keep one unit one
// picture pixel; the picture itself goes where it is placed in the window.
sf::View GameWindow::pictureView(sf::Vector2i picture, sf::Vector2u window, const sf::FloatRect& placed) {
    const unsigned viewWidth = nextPowerOfTwo(static_cast<unsigned>(picture.x));
    const unsigned viewHeight = nextPowerOfTwo(static_cast<unsigned>(picture.y));
    const float scale = placed.width / static_cast<float>(picture.x);
    const float windowWidth = static_cast<float>(window.x);
    const float windowHeight = static_cast<float>(window.y);
    sf::View view(sf::FloatRect(0.0f, 0.0f, static_cast<float>(viewWidth), static_cast<float>(viewHeight)));
    view.setViewport(sf::FloatRect(placed.left / windowWidth, placed.top / windowHeight,
                                   static_cast<float>(viewWidth) * scale / windowWidth,
                                   static_cast<float>(viewHeight) * scale / windowHeight));
    return view;
}

GameWindow::~GameWindow() = default;

void GameWindow::setGrid(sf::Vector2i cells, sf::Vector2i picture) {
    if (cells != m_cells || picture != m_gridPicture) {
        m_cells = cells;
        m_gridPicture = picture;
        // Placed again at the next fitting.
        m_fittedSize = sf::Vector2u();
    }
}

int GameWindow::open(std::string& failure) {
    const sf::Vector2i picture = m_gridPicture;
    if (picture.x <= 0 || picture.y <= 0) {
        failure = "a window of " + std::to_string(picture.x) + " x " + std::to_string(picture.y) +
                  " pixels has no pixels";
        return -1;
    }
    // SFML ends the program when it cannot reach a display; without one the start fails instead.
    DisplayProbe display;
    if (!display.connect(failure)) {
        return -1;
    }
    m_picture = picture;
    m_choice = CellChoice{sf::Vector2i(), 1};
    const sf::VideoMode mode(static_cast<unsigned>(picture.x), static_cast<unsigned>(picture.y), 32);
    m_window = std::make_unique<sf::RenderWindow>(mode, m_title, sf::Style::Default, sf::ContextSettings());
    m_focus.forget();
    if (!m_window->isOpen()) {
        m_window.reset();
        failure = "the window could not be created";
        return -1;
    }
    // Asked only once the window holds a connection to the display: a bare X server (no other
    // client) resets when its last client leaves, and would refuse the window's connection meanwhile.
    if (m_fitToDesktop) {
        const sf::IntRect placement = WindowFit::startRect(m_cells, picture, DesktopWorkArea::query());
        m_window->setSize(sf::Vector2u(static_cast<unsigned>(placement.width), static_cast<unsigned>(placement.height)));
        m_window->setPosition(sf::Vector2i(placement.left, placement.top));
    }
    m_window->setMouseCursorVisible(false);
    m_window->setVerticalSyncEnabled(true);
    showIcon();
    fitView();
    clear(sf::Color::Black);
    return 0;
}

void GameWindow::setIcon(const sf::Image& icon) {
    m_icon = icon;
    showIcon();
}

void GameWindow::showIcon() {
    const sf::Vector2u size = m_icon.getSize();
    if (m_window && size.x > 0 && size.y > 0) {
        m_window->setIcon(size.x, size.y, m_icon.getPixelsPtr());
        WindowIcon::show(m_window->getSystemHandle(), m_icon);
    }
}

void GameWindow::close() {
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
    m_fullscreen.forget();
    m_focus.forget();
}

bool GameWindow::pollEvent(sf::Event& event) {
    if (!m_window || !m_window->pollEvent(event)) {
        return false;
    }
    m_focus.noteEvent(event);
    return true;
}

bool GameWindow::hasFocus() {
    return m_window && m_focus.hasFocus(*m_window);
}

bool GameWindow::needsFitting() const {
    return m_window && m_window->getSize() != m_fittedSize;
}

void GameWindow::fitView() {
    if (!m_window) {
        return;
    }
    m_fittedSize = m_window->getSize();
    const sf::Vector2i room(static_cast<int>(m_fittedSize.x), static_cast<int>(m_fittedSize.y));
    m_choice = CellFit::choose(m_cells, m_gridPicture, room, WindowFit::maxStartSide);
    m_picture = m_choice.units(m_cells, m_gridPicture);
    m_window->setView(pictureView(m_picture, m_fittedSize, placement(m_fittedSize)));
}

sf::FloatRect GameWindow::getPlacement() const {
    return m_window ? placement(m_window->getSize()) : sf::FloatRect();
}

sf::FloatRect GameWindow::placement(sf::Vector2u size) const {
    if (m_choice.fits()) {
        const sf::Vector2i shown = m_choice.pixels(m_cells, m_gridPicture);
        return sf::FloatRect(static_cast<float>((static_cast<int>(size.x) - shown.x) / 2),
                             static_cast<float>((static_cast<int>(size.y) - shown.y) / 2),
                             static_cast<float>(shown.x), static_cast<float>(shown.y));
    }
    return m_fullscreen.isFullscreen() ? WindowFit::wholeScaleLetterbox(m_picture, size)
                                       : WindowFit::letterbox(m_picture, size);
}

FullscreenSwitch::Settling GameWindow::settleFullscreen() {
    if (!m_window) {
        return FullscreenSwitch::Settling::none;
    }
    const FullscreenSwitch::Settling settled = m_fullscreen.settle(*m_window);
    if (settled != FullscreenSwitch::Settling::none) {
        m_fittedSize = sf::Vector2u();
    }
    return settled;
}

void GameWindow::setFullscreen(bool fullscreen) {
    if (!m_window || fullscreen == (m_fullscreen.isFullscreen() || m_fullscreen.isPending())) {
        return;
    }
    m_fullscreen.toggle(*m_window);
    // Placed again at the next fitting, whether or not a window manager has changed the size yet.
    m_fittedSize = sf::Vector2u();
}

sf::Vector2f GameWindow::pixelToPicture(sf::Vector2i pixel) const {
    if (!m_window) {
        return sf::Vector2f(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    }
    if (!m_choice.drawsOwnCell()) {
        return m_window->mapPixelToCoords(pixel);
    }
    // Cell by cell: a pixel of a drawn cell maps to the middle of its share of the grid's cell,
    // never onto an edge that rounding could move into the cell next to it.
    const sf::FloatRect placed = placement(m_fittedSize);
    const auto toGrid = [](int drawn, int cell, float gridCell) {
        const int index = drawn >= 0 ? drawn / cell : -((-drawn + cell - 1) / cell);
        const int within = drawn - index * cell;
        return (static_cast<float>(index) + (static_cast<float>(within) + 0.5f) / static_cast<float>(cell)) *
               gridCell;
    };
    return sf::Vector2f(toGrid(pixel.x - static_cast<int>(placed.left), m_choice.cell.x,
                               static_cast<float>(m_gridPicture.x) / static_cast<float>(m_cells.x)),
                        toGrid(pixel.y - static_cast<int>(placed.top), m_choice.cell.y,
                               static_cast<float>(m_gridPicture.y) / static_cast<float>(m_cells.y)));
}

void GameWindow::coverMargins(sf::Color color) {
    if (!m_window) {
        return;
    }
    const sf::Vector2u size = m_window->getSize();
    const sf::FloatRect placed = placement(size);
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
            cover.setFillColor(color);
            m_window->draw(cover);
        }
    }
    m_window->setView(picture);
}

void GameWindow::clear(sf::Color color) {
    if (!m_window) {
        return;
    }
    m_window->clear(color);
    m_clearColor = color;
    m_freshlyCleared = true;
}

void GameWindow::display() {
    if (m_window) {
        m_window->display();
    }
}

} // namespace qv
