#pragma once

#include <string>
#include <vector>

namespace qv {

/// One drawing call for one cell, as the caller made it: world cell, character and colour codes.
struct DrawnCell {
    int x = 0;
    int y = 0;
    char ch = ' ';
    int foreground = 0;
    /// Only for cells drawn on a tile (drawGlyphOnTile, sprite frames).
    bool onTile = false;
    int background = 0;
};

/// Keeps every cell the graphics manager is asked to draw, in call order, whether or not a window
/// exists; installed by tests to see what objects draw without a display.
class CellRecorder {
public:
    void record(const DrawnCell& cell) { m_cells.push_back(cell); }
    void clear() { m_cells.clear(); }

    const std::vector<DrawnCell>& getCells() const { return m_cells; }
    /// The last cell drawn at (x, y), or null.
    const DrawnCell* lastAt(int x, int y) const;
    /// The characters drawn on row y from column x on, one per column, as they stand after all
    /// calls; a column never drawn reads as a space.
    std::string textAt(int x, int y, int length) const;

private:
    std::vector<DrawnCell> m_cells;
};

} // namespace qv
