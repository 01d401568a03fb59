#pragma once

#include <memory>
#include <string>

#include <SFML/Graphics.hpp>

#include "Manager.h"

namespace qv {

class Frame;

// The ten colours a cell can show. The digit of a code is how frames store it per cell.
enum ColorCode : int {
    BLACK = 0,
    RED = 1,
    GREEN = 2,
    YELLOW = 3,
    BLUE = 4,
    MAGENTA = 5,
    CYAN = 6,
    WHITE = 7,
    TRANSPARENT = 8,
    BACKGROUND = 9, // whatever the background colour is at the moment of drawing
};

enum TextAlignment : int {
    ALIGN_LEFT = 0,
    ALIGN_CENTER = 1,
    ALIGN_RIGHT = 2,
};

// Exact, case-sensitive colour name to code; any other text is TRANSPARENT.
ColorCode colorFromName(const std::string& name);
bool isColorName(const std::string& name);
// '0'..'9' for codes 0..9; '8' for codes outside 0..9.
char colorToDigit(int code);
// '0'..'9' to codes 0..9; any other character is TRANSPARENT.
ColorCode digitToColor(char digit);
// Codes 0..9 only; BACKGROUND gives the graphics manager's current background colour.
sf::Color toSfmlColor(int code);
std::string toText(int number);

// Owns the window and turns the character grid into pixels. Positions are world cells; the view's
// corner is subtracted so only the visible part of the world lands in the window.
class GraphicsManager : public Manager {
public:
    static GraphicsManager& getInstance();
    ~GraphicsManager() override;

    int startUp() override;
    void shutDown() override;

    sf::RenderWindow* getWindow() const { return m_window.get(); }

    int getColumns() const { return m_columns; }
    void setColumns(int columns) { m_columns = columns; }
    int getRows() const { return m_rows; }
    void setRows(int rows) { m_rows = rows; }
    int getWidthPixels() const { return m_widthPixels; }
    // Ignored once started.
    void setWidthPixels(int width);
    int getHeightPixels() const { return m_heightPixels; }
    // Ignored once started.
    void setHeightPixels(int height);
    float getCellWidth() const;
    float getCellHeight() const;

    sf::Color getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(sf::Color color) { m_backgroundColor = color; }

    // Drawing: 0 on success, -1 when there is no window (nothing is drawn).
    int drawGlyph(int x, int y, char ch, int color);
    int drawGlyphOnTile(int x, int y, char ch, int foreground, int background);
    int drawText(int x, int y, const std::string& text, int alignment, int color);
    // -1 only for the empty frame.
    int drawSpriteFrame(int x, int y, const Frame& frame, bool centered);
    // Shows what was drawn this step, then clears to the background colour.
    void presentFrame();

    // The pixel of a world cell's top-left corner, through the view's corner.
    sf::Vector2i cellToPixel(int x, int y) const;

private:
    GraphicsManager();

    std::unique_ptr<sf::RenderWindow> m_window;
    sf::Font m_font;
    int m_widthPixels = 1024;
    int m_heightPixels = 768;
    int m_columns = 80;
    int m_rows = 24;
    sf::Color m_backgroundColor = sf::Color::Black;
    std::string m_title = windowTitle;
};

} // namespace qv
