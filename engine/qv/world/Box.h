#pragma once

#include <qv/world/Position.h>

namespace qv {

// A rectangle of cells. It covers columns corner.x .. corner.x + width - 1 and the rows likewise;
// a width or height of 0 still covers the corner's column or row.
struct Box {
    Position corner;
    int width = 0;
    int height = 0;

    constexpr Box() = default;
    constexpr Box(Position topLeft, int w, int h) : corner(topLeft), width(w), height(h) {}

    constexpr bool operator==(const Box& other) const {
        return corner == other.corner && width == other.width && height == other.height;
    }
    constexpr bool operator!=(const Box& other) const { return !(*this == other); }
};

// Whether the two boxes share at least one cell; touching edges do not overlap.
bool boxesOverlap(const Box& a, const Box& b);

} // namespace qv
