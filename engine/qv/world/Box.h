#pragma once

#include <qv/world/Position.h>

namespace qv {

/// A rectangle of cells. It covers columns corner.x .. corner.x + width - 1 and the rows likewise;
/// a width or height of 0 still covers the corner's column or row.
struct Box {
    /// The top-left cell.
    Position corner;
    /// Extent in columns beyond the corner (see above).
    int width = 0;
    /// Extent in rows beyond the corner (see above).
    int height = 0;

    constexpr Box() = default;
    /// The box with corner topLeft, w wide and h high; the sizes are taken as given.
    constexpr Box(Position topLeft, int w, int h) : corner(topLeft), width(w), height(h) {}

    /// Whether corner and sizes all match.
    constexpr bool operator==(const Box& other) const {
        return corner == other.corner && width == other.width && height == other.height;
    }
    /// Whether corner or a size differs.
    constexpr bool operator!=(const Box& other) const { return !(*this == other); }
};

/// Whether the two boxes share at least one cell; touching edges do not overlap.
bool boxesOverlap(const Box& a, const Box& b);

} // namespace qv
