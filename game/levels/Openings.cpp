/*
 * Keeps an opening screen as a constant table and hands it out as a pointer and a count rather
 * than as a copy, ready to stand before a level's own table.
 */
#include "levels/Openings.h"

#include "levels/LayoutAnchors.h"

namespace openings {

namespace {

using namespace anchors;

// In creation order, from the bottom of the screen up.
const Placement cornerBuildingsLayout[] = {
    {Piece::largeBuilding, L, 0, B, -4}, {Piece::largeBuilding, R, 0, B, -4},

    {Piece::barbWire, L, +8, B, -16},    {Piece::barbWire, L, +14, B, -20},
    {Piece::barbWire, R, -8, B, -16},    {Piece::barbWire, R, -14, B, -20},

    {Piece::mediumRock, L, +5, B, -24},  {Piece::mediumRock, R, -6, B, -25},

    {Piece::landmine, L, +12, B, -29},   {Piece::landmine, L, +8, B, -28},
    {Piece::landmine, L, +4, B, -30},    {Piece::landmine, R, -12, B, -29},
    {Piece::landmine, R, -8, B, -28},    {Piece::landmine, R, -4, B, -30},
};

} // namespace

LayoutPart cornerBuildings() {
    // The part points into the table, whose static storage lasts for the whole run; the count, 14,
    // comes from the array's type.
    return partOf(cornerBuildingsLayout);
}

} // namespace openings
