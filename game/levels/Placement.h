#pragma once

#include <cstddef>

#include <qv/world/Box.h>
#include <qv/world/Position.h>

// Everything a level can place. The egg entries are spawners named after the vehicle they hatch.
enum class Piece : int {
    barbWire,
    tankTrap,
    dragonTooth,
    landmine,
    smallRock,
    mediumRock,
    largeRock,
    smallBuilding,
    mediumBuilding,
    largeBuilding,
    footSoldier,
    rocketSoldier,
    mortar,
    jeepEgg,
    enemyTankEgg,
    helicopterEgg,
    bomberEgg,
    tuvane,
    borzan,
    pellix,
};

// What a coordinate of a level's layout is measured from. The anchors are read off the world when
// the level is built, so a layout keeps its shape whatever the view's size and place.
enum class Anchor : int {
    viewLeft,    // the view's left column
    viewRight,   // one column right of the view's last column
    worldMiddle, // the world's middle column
    viewBottom,  // the view's height: a row counted up from just below the view's last row
    worldTop,    // row 0; negative rows lie above the world and arrive later
};

// One object of a level's layout: what it is and the cell it starts on, each axis an anchor plus
// an offset.
struct Placement {
    Piece piece;
    Anchor columnAnchor;
    int column;
    Anchor rowAnchor;
    int row;

    // The world cell this placement stands for, with the given view and world boxes.
    qv::Position cellIn(const qv::Box& view, const qv::Box& world) const;
};

// Placements in creation order: a level's own layout, or an opening several levels share.
struct LayoutPart {
    const Placement* placements;
    int count;
};

// The whole of a layout table as one part.
template <std::size_t N> constexpr LayoutPart partOf(const Placement (&placements)[N]) {
    return LayoutPart{placements, static_cast<int>(N)};
}
