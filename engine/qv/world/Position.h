#pragma once

namespace qv {

/// A cell of the world grid; x grows to the right, y downwards.
struct Position {
    /// Column, 0 at the world's left edge.
    int x = 0;
    /// Row, 0 at the world's top edge.
    int y = 0;

    constexpr Position() = default;
    /// The cell at column xCell, row yCell; any values, inside the world or not.
    constexpr Position(int xCell, int yCell) : x(xCell), y(yCell) {}

    /// Whether both coordinates match.
    constexpr bool operator==(const Position& other) const { return x == other.x && y == other.y; }
    /// Whether a coordinate differs.
    constexpr bool operator!=(const Position& other) const { return !(*this == other); }
};

} // namespace qv
