#include <qv/graphics/CellFit.h>

#include <algorithm>
#include <cmath>

namespace qv {

sf::Vector2i CellFit::largestCell(sf::Vector2i cells, sf::Vector2f gridCell, sf::Vector2i room, int maxSide) {
    if (cells.x <= 0 || cells.y <= 0 || !(gridCell.x > 0.0f) || !(gridCell.y > 0.0f)) {
        return sf::Vector2i();
    }
    const int widest = std::min(room.x, maxSide) / cells.x;
    const int tallest = std::min(room.y, maxSide) / cells.y;
    const double proportion = static_cast<double>(gridCell.x) / static_cast<double>(gridCell.y);
    // The height decides and the width follows it: a room that is short of width takes a shorter
    // cell rather than a thinner one.
    for (int height = tallest; height >= 1; --height) {
        const int width = static_cast<int>(std::lround(height * proportion));
        if (width >= 1 && width <= widest) {
            return sf::Vector2i(width, height);
        }
        if (width < 1) {
            break;
        }
    }
    return sf::Vector2i();
}

CellChoice CellFit::choose(sf::Vector2i cells, sf::Vector2i picture, sf::Vector2i room, int maxSide) {
    CellChoice choice;
    if (cells.x <= 0 || cells.y <= 0 || picture.x <= 0 || picture.y <= 0) {
        return choice;
    }
    const sf::Vector2f gridCell(static_cast<float>(picture.x) / static_cast<float>(cells.x),
                                static_cast<float>(picture.y) / static_cast<float>(cells.y));
    const int wholeScale =
        std::min({room.x / picture.x, room.y / picture.y, maxSide / std::max(picture.x, picture.y)});
    const sf::Vector2i cell = largestCell(cells, gridCell, room, maxSide);
    // The grid's own picture wherever its cell is as tall as the largest whole-pixel one: a cell of
    // the grid's own size, or a whole multiple of it, is then shown exactly as it is drawn at 1x.
    if (wholeScale >= 1 && static_cast<float>(wholeScale) * gridCell.y >= static_cast<float>(cell.y)) {
        choice.wholeScale = wholeScale;
    } else {
        choice.cell = cell;
    }
    return choice;
}

} // namespace qv
