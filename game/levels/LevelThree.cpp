#include "levels/LevelThree.h"

#include "GameConstants.h"
#include "levels/LayoutAnchors.h"

namespace {

using namespace anchors;

// In creation order, from the bottom of the level up. Two equal lines put two objects on one cell.
const Placement layout[] = {
    // Opening screen, in view from the start: wire, tank traps and mines.
    {Piece::barbWire, M, +7, T, +10},
    {Piece::barbWire, M, -7, T, +10},
    {Piece::barbWire, R, -2, T, +10},
    {Piece::barbWire, L, +2, T, +10},
    {Piece::barbWire, L, +6, T, +25},
    {Piece::barbWire, R, -6, T, +25},

    {Piece::tankTrap, L, +4, T, +28},
    {Piece::tankTrap, L, +8, T, +28},
    {Piece::tankTrap, R, -4, T, +28},
    {Piece::tankTrap, R, -8, T, +28},

    {Piece::landmine, L, +4, T, +31},
    {Piece::landmine, L, +8, T, +31},
    {Piece::landmine, R, -4, T, +31},
    {Piece::landmine, R, -8, T, +31},

    // A town of small buildings with riflemen among them.
    {Piece::smallBuilding, L, +4, T, -7},
    {Piece::smallBuilding, M, +5, T, -7},
    {Piece::smallBuilding, R, -4, T, -7},
    {Piece::smallBuilding, L, +4, T, -27},

    {Piece::footSoldier, L, +4, T, -24},

    {Piece::smallBuilding, M, +5, T, -27},
    {Piece::smallBuilding, R, -4, T, -27},

    {Piece::footSoldier, R, -12, T, -27},

    {Piece::smallBuilding, R, -4, T, -33},
    {Piece::smallBuilding, R, -8, T, -43},
    {Piece::smallBuilding, M, -4, T, -38},

    {Piece::footSoldier, M, 0, T, -34},

    {Piece::smallBuilding, L, +6, T, -55},

    {Piece::footSoldier, L, +10, T, -55},

    // Buildings and a rock on the right; two enemy tanks on the left.
    {Piece::largeBuilding, R, -18, T, -90},

    {Piece::mediumBuilding, R, -22, T, -78},

    {Piece::enemyTankEgg, L, +16, T, -87},

    {Piece::mediumBuilding, R, -11, T, -78},

    {Piece::largeRock, R, -18, T, -100},

    {Piece::enemyTankEgg, L, +16, T, -105},

    // Minefields under a raid of bombers, two of them from left of the view; wire and buildings.
    {Piece::smallBuilding, L, +6, T, -118},
    {Piece::smallBuilding, R, -6, T, -118},

    {Piece::landmine, L, +3, T, -122},
    {Piece::landmine, L, +7, T, -124},
    {Piece::landmine, R, -3, T, -122},
    {Piece::landmine, R, -7, T, -124},
    {Piece::landmine, M, -10, T, -150},
    {Piece::landmine, M, 0, T, -145},
    {Piece::landmine, M, +10, T, -140},

    {Piece::bomberEgg, M, +5, T, -162},
    {Piece::bomberEgg, M, -5, T, -172},

    {Piece::landmine, L, +3, T, -155},
    {Piece::landmine, L, +7, T, -155},
    {Piece::landmine, L, +11, T, -155},
    {Piece::landmine, L, +15, T, -155},
    {Piece::landmine, L, +19, T, -155},
    {Piece::landmine, M, 0, T, -160},

    {Piece::bomberEgg, L, -20, T, -180},
    {Piece::bomberEgg, L, -10, T, -182},

    {Piece::landmine, L, +10, T, -170},
    {Piece::landmine, R, -10, T, -170},

    {Piece::bomberEgg, M, 0, T, -195},
    {Piece::bomberEgg, M, -5, T, -198},
    {Piece::bomberEgg, M, +5, T, -192},

    {Piece::barbWire, L, +8, T, -179},
    {Piece::barbWire, R, -8, T, -179},

    {Piece::smallBuilding, L, +5, T, -180},
    {Piece::smallBuilding, R, -5, T, -180},

    {Piece::footSoldier, L, +10, T, -180},
    {Piece::footSoldier, R, -10, T, -180},

    // Wire, a large building and a column of small buildings on the left half.
    {Piece::barbWire, L, +8, T, -265},
    {Piece::barbWire, L, +8, T, -275},
    {Piece::barbWire, L, +25, T, -260},
    {Piece::barbWire, L, +25, T, -270},
    {Piece::barbWire, L, +25, T, -280},

    {Piece::largeBuilding, L, +16, T, -290},

    {Piece::smallBuilding, L, +35, T, -260},
    {Piece::smallBuilding, L, +35, T, -270},
    {Piece::smallBuilding, L, +35, T, -280},

    // The boss, in the centre column; it brings its own power cells.
    {Piece::pellix, M, 0, T, -355},
};

} // namespace

LevelThree::LevelThree() : Level(levelThreeType, {partOf(layout)}) {}
