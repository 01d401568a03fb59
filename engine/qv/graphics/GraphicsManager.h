#pragma once

#include <functional>
#include <memory>
#include <string>

#include <SFML/Graphics.hpp>

#include <qv/core/Manager.h>
#include <qv/files/RegularFileStream.h>
#include <qv/graphics/BatchedDrawing.h>
#include <qv/graphics/CellShape.h>
#include <qv/graphics/ComposedDrawing.h>
#include <qv/graphics/GameWindow.h>
#include <qv/graphics/GlyphAtlas.h>
#include <qv/graphics/Palette.h>
#include <qv/graphics/PerCellDrawing.h>
#include <qv/resources/ColorCode.h>

namespace qv {

class CellRecorder;
class Frame;

/// Where GraphicsManager::drawText places the text against the cell it is given: starting at it, centred on
/// it or ending at it.
enum TextAlignment : int {
    ALIGN_LEFT = 0,
    ALIGN_CENTER = 1,
    ALIGN_RIGHT = 2,
};

/// How drawn cells reach the window. Both give the same pixels: batched records every tile and
/// glyph of the frame and draws them together when the frame is presented; perCell draws one
/// rectangle and one text per call, right away, and is many times slower.
enum class DrawMode : int {
    batched = 0,
    perCell = 1,
};

/// Codes 0..9: BLACK to WHITE in the graphics manager's palette (Palette::standard() unless set),
/// TRANSPARENT fully transparent, BACKGROUND the current background colour. Any other code gives the
/// palette's white, which is how drawing shows it.
sf::Color toSfmlColor(int code);
/// The number in decimal, as view objects show it.
std::string toText(int number);

/// Turns the character grid into pixels in the game's window. Positions are world cells; the view's
/// corner is subtracted so only the visible part of the world lands in the window. The window
/// itself is a GameWindow; cells reach it by one of three paths: per cell (the reference), batched,
/// or composed on the processor.
class GraphicsManager : public Manager {
public:
    /// The one graphics manager, created on the first call and living until the program ends.
    static GraphicsManager& getInstance();
    ~GraphicsManager() override;

    /// Opens the window and loads the font file ("qv-font.ttf" in the working directory unless set);
    /// headless, only marks the manager started.
    int startUp() override;
    /// Closes the window and forgets what was recorded for it; a later startUp opens a new one.
    void shutDown() override;

    /// Headless: startUp opens no window and needs no display or font; drawing then fails as it does
    /// with no window. Takes effect at the next startUp.
    void setHeadless(bool headless) { m_headless = headless; }
    /// Whether the next startUp (or the running one) goes without a window.
    bool isHeadless() const { return m_headless; }

    /// The title of the window from the next time it opens (startUp, a switch to or from fullscreen);
    /// "Quorvel" (windowTitle) unless a game sets its own. The window's class takes the same name.
    void setWindowTitle(const std::string& title) { m_window.setTitle(title); }

    /// The font file the next startUp loads; a bad one makes that startUp fail with the reason.
    void setFontFile(const std::string& fileName) { m_fontFile = fileName; }
    /// The font file set for startUp.
    const std::string& getFontFile() const { return m_fontFile; }

    /// The open window, owned by the manager; null headless, before startUp and after shutDown.
    sf::RenderWindow* getWindow() const { return m_window.get(); }
    /// The window itself: opening, placing the picture, its buffer.
    GameWindow& getGameWindow() { return m_window; }

    /// Fitted, the window opens at the largest picture that the desktop's work area holds (the
    /// grid drawn with the largest whole-pixel cell, or the picture at a whole scale: CellFit), placed
    /// inside it; otherwise at the picture's own size. Takes effect at the next startUp.
    void setFitToDesktop(bool fit) { m_window.setFitToDesktop(fit); }
    /// Whether the next startUp fits the window to the desktop.
    bool isFitToDesktop() const { return m_window.isFitToDesktop(); }
    /// Matches the picture to the window's current size: the grid drawn with the largest whole-pixel
    /// cell that fits (its glyphs rasterised for that cell), or its own picture at a whole scale,
    /// centred; scaled down only where not even the smallest cell fits. Presenting a frame and
    /// pointer mapping do this themselves after a resize.
    void fitViewToWindow();
    /// A window pixel to the picture's own pixel under it (the same pixel when the window has the
    /// picture's size); unchanged without a window.
    sf::Vector2f pixelToPicture(sf::Vector2i pixel);
    /// Fullscreen on the screen the window is on, the picture at the largest whole scale that fits;
    /// windowed again at the window's earlier size and place (GameWindow). Nothing without a window.
    /// A window manager makes the window fullscreen in its own time, or not at all: "Fullscreen."
    /// is logged, isFullscreen turns true and the fullscreen listener hears of it only once the
    /// window covers the screen; a request the window manager ignored ends windowed, logged with
    /// its reason, and the listener hears of that too.
    void setFullscreen(bool fullscreen);
    /// Whether the window covers its screen now (not merely asked to).
    bool isFullscreen() const { return m_window.isFullscreen(); }
    /// Fullscreen, or asked for and not there yet: what the fullscreen key toggles.
    bool isFullscreenAsked() const { return m_window.isFullscreen() || m_window.isFullscreenPending(); }
    /// Called on the game's thread, from presentFrame, when a request for fullscreen ended later
    /// than it was made; an empty function for none.
    void setFullscreenListener(std::function<void()> listener) { m_fullscreenListener = std::move(listener); }

    /// The grid's width in cells.
    int getColumns() const { return m_columns; }
    /// Sets the grid's width in cells; set it before startUp, the window being sized from it. A grid with no
    /// cells draws nothing.
    void setColumns(int columns) { m_columns = columns; }
    /// The grid's height in cells.
    int getRows() const { return m_rows; }
    /// Sets the grid's height in cells, as setColumns does its width.
    void setRows(int rows) { m_rows = rows; }
    /// The grid's own picture width in pixels.
    int getWidthPixels() const { return m_widthPixels; }
    /// Ignored once started.
    void setWidthPixels(int width);
    /// The grid's own picture height in pixels.
    int getHeightPixels() const { return m_heightPixels; }
    /// Ignored once started.
    void setHeightPixels(int height);
    /// A cell's width in the grid's own picture: width pixels over columns.
    float getCellWidth() const;
    /// A cell's height in the grid's own picture: height pixels over rows.
    float getCellHeight() const;
    /// Character sizes of drawGlyph and of drawGlyphOnTile at the grid's own cell; they differ on
    /// some grids. A window that draws the grid with another cell uses that cell's.
    unsigned getGlyphCharacterSize() const;
    /// See getGlyphCharacterSize.
    unsigned getTileCharacterSize() const;

    /// The colour each frame is cleared to.
    sf::Color getBackgroundColor() const { return m_backgroundColor; }
    /// Sets the colour each frame is cleared to, from the next frame.
    void setBackgroundColor(sf::Color color) { m_backgroundColor = color; }
    /// The colours the codes BLACK to WHITE are drawn in (toSfmlColor); the standard palette unless set.
    const Palette& getPalette() const { return m_palette; }
    /// Draws from now on in the palette's colours. A background colour that is one of the old
    /// palette's colours becomes the same code's colour in the new one (a field set as YELLOW stays
    /// the palette's yellow); any other background stays as it is.
    void setPalette(const Palette& palette);
    /// The window around the picture: the margins' own colour once set, else the background's
    /// darkened, so that the field's edge shows. A fully transparent colour gives the darkened
    /// background back.
    sf::Color getMarginColor() const;
    /// Sets the margins' own colour; see getMarginColor.
    void setMarginColor(sf::Color color);

    /// Switches how cells reach the window; what was recorded in the old mode is drawn first, so the order of
    /// the frame's cells survives the switch.
    void setDrawMode(DrawMode mode);
    /// How cells reach the window now; batched unless set.
    DrawMode getDrawMode() const { return m_drawMode; }
    /// Whether batched frames are composed into one picture on the processor instead: automatic
    /// (where that is the faster, the default), always or never (GridComposition, declared in
    /// `<qv/graphics/ComposedDrawing.h>`).
    void setGridComposition(GridComposition use) { m_composed.setUse(use); }
    /// The composition set.
    GridComposition getGridComposition() const { return m_composed.getUse(); }
    /// Composed pictures are painted in one band of rows on the calling thread or in two, the second
    /// on a helper thread (the default).
    void setComposedBands(int bands) { m_composed.getCompositor().setBands(bands); }
    /// Frames composed instead of batched since the window opened.
    long long getComposedFrameCount() const { return m_composed.getComposedFrameCount(); }

    /// Every drawing call is also handed to the recorder, window or not; a call that reaches a
    /// recorder succeeds even headless. Null removes it. The recorder is not owned.
    void setCellRecorder(CellRecorder* recorder) { m_recorder = recorder; }
    /// The recorder set, or null.
    CellRecorder* getCellRecorder() const { return m_recorder; }

    /// Drawing: 0 on success, -1 when there is no window (nothing is drawn) or the grid has no
    /// cells.
    int drawGlyph(int x, int y, char ch, int color);
    /// A character in colour foreground on a cell filled with background; as drawGlyph otherwise.
    int drawGlyphOnTile(int x, int y, char ch, int foreground, int background);
    /// A row of characters starting, centred or ending at the cell (alignment: ALIGN_LEFT, ALIGN_CENTER,
    /// ALIGN_RIGHT); as drawGlyph otherwise.
    int drawText(int x, int y, const std::string& text, int alignment, int color);
    /// -1 only for the empty frame.
    int drawSpriteFrame(int x, int y, const Frame& frame, bool centered);
    /// Draws the cells recorded so far into the window's back buffer without showing them (the
    /// batched mode's work of presentFrame) and paints the letterbox margins; lets a caller read the
    /// buffer before it is shown.
    void flushDrawing();
    /// Shows what was drawn this step, then clears to the background colour.
    void presentFrame();
    /// Drops what was drawn this step unshown and clears to the background colour (a step run
    /// faster than the frames shown).
    void discardFrame();

    /// The world cell at the view's top-left corner, subtracted from every position drawn; the world
    /// sets it whenever its view moves. (0, 0) until then.
    void setViewOrigin(int x, int y) { m_viewOrigin = sf::Vector2i(x, y); }
    /// The view's corner in world cells, as the world last set it.
    sf::Vector2i getViewOrigin() const { return m_viewOrigin; }
    /// The pixel of a world cell's top-left corner in the grid's own picture, through the view's
    /// origin.
    sf::Vector2i cellToPixel(int x, int y) const;

private:
    GraphicsManager();

    int loadFont();
    /// Logs how a pending request for fullscreen ended, if it did; true when it did.
    bool settleFullscreen();
    bool canDraw() const;
    bool hasCells() const;
    void drawCell(int x, int y, char ch, sf::Color foreground, sf::Color background, bool onTile);
    void batchQueuedCells();
    GridLayout layout() const;
    /// The grid's own cell, and the one the window draws it with (the grid's own without a window).
    CellShape gridShape() const;
    CellShape drawnShape() const;
    sf::Vector2i drawnPixel(int x, int y, const CellShape& shape) const;
    void clearBuffer();
    sf::Vector2i pictureSize() const { return sf::Vector2i(m_widthPixels, m_heightPixels); }

    GameWindow m_window;
    /// The font's open file, which it reads glyphs from as they are needed; declared first, so the
    /// font is destroyed before it.
    std::unique_ptr<RegularFileStream> m_fontStream;
    sf::Font m_font;
    int m_widthPixels = 1024;
    int m_heightPixels = 768;
    int m_columns = 80;
    int m_rows = 24;
    sf::Vector2i m_viewOrigin;
    sf::Color m_backgroundColor = sf::Color::Black;
    Palette m_palette = Palette::standard();
    std::function<void()> m_fullscreenListener;
    sf::Color m_marginColor = sf::Color::Black;
    bool m_marginColorSet = false;
    std::string m_fontFile = fontFileName;

    bool m_headless = false;
    DrawMode m_drawMode = DrawMode::batched;
    CellRecorder* m_recorder = nullptr;
    GlyphAtlas m_atlas;
    PerCellDrawing m_perCell{m_atlas};
    BatchedDrawing m_batched{m_atlas};
    /// The frame's calls until it is flushed, composed or batched then.
    ComposedDrawing m_composed;
};

} // namespace qv
