#pragma once

namespace qv {

// A cell of the world grid; x grows to the right, y downwards.
struct Position {
    int x = 0;
    int y = 0;

    constexpr Position() = default;
    constexpr Position(int xCell, int yCell) : x(xCell), y(yCell) {}

    constexpr bool operator==(const Position& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Position& other) const { return !(*this == other); }
};

} // namespace qv
