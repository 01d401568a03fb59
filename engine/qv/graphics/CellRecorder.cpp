/*
 * Reads recorded calls back by position, searching newest first, so a later call hides the earlier
 * ones at its cell.
 */
#include <qv/graphics/CellRecorder.h>

namespace qv {

// The pointer is into m_cells, so a later record or clear can invalidate it.
const DrawnCell* CellRecorder::lastAt(int x, int y) const {
    for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) {
        if (cell->x == x && cell->y == y) {
            return &*cell;
        }
    }
    return nullptr;
}

std::string CellRecorder::textAt(int x, int y, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const DrawnCell* const cell = lastAt(x + i, y);
        text.push_back(cell != nullptr ? cell->ch : ' ');
    }
    return text;
}

} // namespace qv
