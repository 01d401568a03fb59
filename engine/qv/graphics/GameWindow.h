#pragma once

#include <memory>
#include <string>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <qv/graphics/CellFit.h>
#include <qv/graphics/FocusWatch.h>
#include <qv/graphics/FullscreenSwitch.h>

namespace qv {

/// The game's one window: opening it (at the picture's size, or fitted to the desktop), fullscreen
/// and back, choosing for its size the cell the grid is drawn with (CellFit) and placing the picture
/// drawn so in it (centred, the margins plain; the grid's own picture scaled down where not even the
/// smallest cell fits), mapping its pixels back to the grid's picture, and what its back buffer holds
/// since the last clear.
class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Fitted, the window opens at the largest scale of the picture that the desktop's work area
    /// holds, placed inside it; otherwise at the picture's own size. Takes effect at the next open.
    void setFitToDesktop(bool fit) { m_fitToDesktop = fit; }
    /// Whether the next open fits the window to the desktop.
    bool isFitToDesktop() const { return m_fitToDesktop; }
    /// The title of the windows opened from now on.
    void setTitle(const std::string& title) { m_title = title; }
    /// The icon that docks and task switchers show: given to the open window and to every window
    /// opened later.
    void setIcon(const sf::Image& icon);

    /// The grid the window shows: its columns and rows, and its own picture in pixels. Set before
    /// open; a change is taken at the next fitting.
    void setGrid(sf::Vector2i cells, sf::Vector2i picture);

    /// Opens at the grid's picture (setGrid), or fitted; 0 on success; otherwise -1 with a reason
    /// for a person in failure. Cleared to black.
    int open(std::string& failure);
    /// Closes the window and forgets a fullscreen request; nothing when it is not open.
    void close();
    /// Whether a window is open.
    bool isOpen() const { return m_window != nullptr; }
    /// The open window, owned by this object; null when none is open.
    sf::RenderWindow* get() const { return m_window.get(); }
    /// Takes the window's next event as sf::Window::pollEvent does; false without a window. The
    /// game's input takes every event of its window here, so that hasFocus hears the focus move.
    bool pollEvent(sf::Event& event);
    /// Whether the window has the keyboard's focus; false without a window. Asked of the display
    /// only when the window opened or a focus event was taken since (FocusWatch).
    bool hasFocus();

    /// The picture as it is drawn for the size last fitted, in its units: the cells at the drawn
    /// cell, or the grid's own picture.
    sf::Vector2i getPictureSize() const { return m_picture; }
    /// The whole-pixel cell the grid is drawn with for the size last fitted; (0, 0) when the grid's
    /// own picture is drawn (at a whole scale, or scaled down).
    sf::Vector2i getDrawnCell() const { return m_choice.cell; }
    /// The view that shows a picture where it is placed in a target, one unit one picture pixel;
    /// every target the picture is drawn into uses it, so that a glyph lands on the same pixels in
    /// each.
    static sf::View pictureView(sf::Vector2i picture, sf::Vector2u target, const sf::FloatRect& placed);
    /// Where the picture goes in the window at its current size.
    sf::FloatRect getPlacement() const;
    /// True when the window's size differs from the one the picture was last placed for.
    bool needsFitting() const;
    /// Places the picture for the window's current size.
    void fitView();
    /// A window pixel to the grid's own picture's pixel under it, for the size last fitted: with a
    /// drawn cell, a pixel in a cell maps into the same cell of the grid's picture.
    sf::Vector2f pixelToPicture(sf::Vector2i pixel) const;
    /// Fullscreen, the window covers the screen it is on and the picture is drawn for the screen's
    /// size as for a window's, except that a picture that fits no cell is scaled down to a whole
    /// scale or the largest fraction; windowed again, it takes back its size and place. Nothing
    /// without a window. The picture is placed anew at the next fitting.
    /// A window manager may take its time: the window is fullscreen once it covers the screen
    /// (see settleFullscreen); until then the request is pending.
    void setFullscreen(bool fullscreen);
    /// Whether the window covers its screen now.
    bool isFullscreen() const { return m_fullscreen.isFullscreen(); }
    /// Whether a request for fullscreen (or to leave it) waits for the window manager.
    bool isFullscreenPending() const { return m_fullscreen.isPending(); }
    /// Ends a pending request when it can be ended (FullscreenSwitch::settle); the picture is placed
    /// anew at the next fitting when it did.
    FullscreenSwitch::Settling settleFullscreen();
    /// Why the last request for fullscreen left the window as it was (a display out of reach, a
    /// screen too large to cover).
    const std::string& getFullscreenFailure() const { return m_fullscreen.getFailure(); }
    /// Whatever reaches past the picture (a sprite half off the screen) would show in the letterbox
    /// margins; painting them over last keeps them plain.
    void coverMargins(sf::Color color);

    /// Clears the back buffer to color and remembers it; nothing without a window.
    void clear(sf::Color color);
    /// Something was drawn on the buffer since the last clear.
    void markDrawn() { m_freshlyCleared = false; }
    /// Whether nothing was drawn on the buffer since the last clear.
    bool isFreshlyCleared() const { return m_freshlyCleared; }
    /// The colour of the last clear.
    sf::Color getClearColor() const { return m_clearColor; }
    /// Shows the back buffer; nothing without a window.
    void display();

private:
    void showIcon();
    /// Where the picture goes in a window of this size.
    sf::FloatRect placement(sf::Vector2u size) const;

    std::unique_ptr<sf::RenderWindow> m_window;
    sf::Image m_icon;
    sf::Vector2i m_cells;
    sf::Vector2i m_gridPicture;
    /// What the last fitting chose, and the picture drawn so.
    CellChoice m_choice;
    sf::Vector2i m_picture;
    std::string m_title;
    bool m_fitToDesktop = false;
    /// The window size the view was last fitted to.
    sf::Vector2u m_fittedSize;
    FullscreenSwitch m_fullscreen;
    FocusWatch m_focus;
    sf::Color m_clearColor = sf::Color::Black;
    bool m_freshlyCleared = false;
};

} // namespace qv
