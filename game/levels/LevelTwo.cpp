#include "levels/LevelTwo.h"

#include "GameConstants.h"
#include "levels/LayoutAnchors.h"
#include "levels/Openings.h"

namespace {

using namespace anchors;

// In creation order, from the bottom of the level up, after the opening screen it shares with
// another level. Two equal lines put two objects on one cell.
const Placement layout[] = {
    // A line of wire on the view's top row and a line of tank traps just above the world.
    {Piece::barbWire, L, +8, T, 0},
    {Piece::barbWire, L, +23, T, 0},
    {Piece::barbWire, R, -8, T, 0},
    {Piece::barbWire, R, -24, T, 0},
    {Piece::barbWire, M, 0, T, 0},

    {Piece::tankTrap, M, 0, T, -2},
    {Piece::tankTrap, M, +5, T, -2},
    {Piece::tankTrap, M, -5, T, -2},
    {Piece::tankTrap, M, +10, T, -2},
    {Piece::tankTrap, M, -10, T, -2},
    {Piece::tankTrap, M, +15, T, -2},
    {Piece::tankTrap, M, -15, T, -2},
    {Piece::tankTrap, M, +20, T, -2},
    {Piece::tankTrap, M, -20, T, -2},
    {Piece::tankTrap, M, +25, T, -2},
    {Piece::tankTrap, M, -25, T, -2},
    {Piece::tankTrap, M, +30, T, -2},
    {Piece::tankTrap, M, -30, T, -2},

    // The same lines again, with a mortar on each side behind them.
    {Piece::barbWire, L, +8, T, -50},
    {Piece::barbWire, L, +23, T, -50},
    {Piece::barbWire, R, -8, T, -50},
    {Piece::barbWire, R, -24, T, -50},
    {Piece::barbWire, M, 0, T, -50},

    {Piece::tankTrap, M, 0, T, -52},
    {Piece::tankTrap, M, +5, T, -52},
    {Piece::tankTrap, M, -5, T, -52},
    {Piece::tankTrap, M, +10, T, -52},
    {Piece::tankTrap, M, -10, T, -52},
    {Piece::tankTrap, M, +15, T, -52},
    {Piece::tankTrap, M, -15, T, -52},
    {Piece::tankTrap, M, +20, T, -52},
    {Piece::tankTrap, M, -20, T, -52},
    {Piece::tankTrap, M, +25, T, -52},
    {Piece::tankTrap, M, -25, T, -52},
    {Piece::tankTrap, M, +30, T, -52},
    {Piece::tankTrap, M, -30, T, -52},

    {Piece::mortar, M, -21, T, -55},
    {Piece::mortar, M, +21, T, -55},

    // A third line of wire; a large building on each side, riflemen beside them.
    {Piece::barbWire, L, +8, T, -110},
    {Piece::barbWire, L, +23, T, -110},
    {Piece::barbWire, R, -8, T, -110},
    {Piece::barbWire, R, -24, T, -110},
    {Piece::barbWire, M, 0, T, -110},

    {Piece::largeBuilding, M, -15, T, -116},

    {Piece::footSoldier, M, +2, T, -116},
    {Piece::footSoldier, M, +10, T, -116},
    {Piece::footSoldier, M, +18, T, -116},

    {Piece::largeBuilding, M, +15, T, -150},

    {Piece::footSoldier, M, -5, T, -150},
    {Piece::footSoldier, M, -13, T, -150},
    {Piece::footSoldier, M, -23, T, -150},

    {Piece::barbWire, R, -8, T, -145},
    {Piece::barbWire, R, -24, T, -145},

    // Two medium buildings on one cell.
    {Piece::mediumBuilding, M, 0, T, -180},
    {Piece::mediumBuilding, M, 0, T, -180},

    // A long run of jeeps, alternating left and right of the centre.
    {Piece::jeepEgg, M, -20, T, -185},
    {Piece::jeepEgg, M, +20, T, -195},
    {Piece::jeepEgg, M, -16, T, -208},
    {Piece::jeepEgg, M, +16, T, -208},
    {Piece::jeepEgg, M, -16, T, -220},
    {Piece::jeepEgg, M, +16, T, -220},
    {Piece::jeepEgg, M, -24, T, -220},
    {Piece::jeepEgg, M, +24, T, -220},
    {Piece::jeepEgg, M, -22, T, -235},
    {Piece::jeepEgg, M, +16, T, -250},
    {Piece::jeepEgg, M, -17, T, -265},
    {Piece::jeepEgg, M, +20, T, -280},
    {Piece::jeepEgg, M, -20, T, -290},
    {Piece::jeepEgg, M, +25, T, -310},
    {Piece::jeepEgg, M, -20, T, -315},
    {Piece::jeepEgg, M, +20, T, -315},

    // Rocket soldiers in a row, then a medium building on each side with its defenders.
    {Piece::rocketSoldier, M, -24, T, -322},
    {Piece::rocketSoldier, M, +24, T, -322},
    {Piece::rocketSoldier, M, -16, T, -322},
    {Piece::rocketSoldier, M, +16, T, -322},

    {Piece::mediumBuilding, L, +5, T, -330},

    {Piece::mortar, L, +5, T, -334},

    {Piece::footSoldier, L, +11, T, -334},

    {Piece::mediumBuilding, R, -6, T, -330},

    {Piece::rocketSoldier, R, -11, T, -334},

    // Two jeeps on one cell.
    {Piece::jeepEgg, M, +15, T, -360},
    {Piece::jeepEgg, M, +15, T, -360},

    // A centre position: wire, a mortar and riflemen.
    {Piece::barbWire, M, -12, T, -375},
    {Piece::barbWire, M, +12, T, -375},
    {Piece::barbWire, M, 0, T, -375},

    {Piece::mortar, M, 0, T, -378},

    {Piece::footSoldier, M, +5, T, -378},
    {Piece::footSoldier, M, -5, T, -378},
    {Piece::footSoldier, M, +15, T, -380},
    {Piece::footSoldier, M, -15, T, -380},

    // Bombers and enemy tanks, all in the centre third.
    {Piece::bomberEgg, M, 0, T, -390},

    {Piece::enemyTankEgg, M, 0, T, -400},
    {Piece::enemyTankEgg, M, 0, T, -420},
    {Piece::enemyTankEgg, M, 0, T, -470},

    {Piece::bomberEgg, M, -15, T, -435},
    {Piece::bomberEgg, M, +15, T, -435},
    {Piece::bomberEgg, M, -20, T, -495},
    {Piece::bomberEgg, M, +20, T, -495},
    {Piece::bomberEgg, M, 0, T, -490},

    // A last centre position: wire, mortars, riflemen and rocket soldiers.
    {Piece::barbWire, M, -12, T, -535},
    {Piece::barbWire, M, +12, T, -535},
    {Piece::barbWire, M, 0, T, -535},

    {Piece::mortar, M, 0, T, -538},

    {Piece::footSoldier, M, +5, T, -538},

    {Piece::rocketSoldier, M, -5, T, -538},
    {Piece::rocketSoldier, M, +10, T, -539},

    {Piece::footSoldier, M, -10, T, -539},

    {Piece::mortar, M, +15, T, -540},

    {Piece::rocketSoldier, M, -15, T, -540},

    // The boss, in the centre column.
    {Piece::borzan, M, 0, T, -575},
};

} // namespace

LevelTwo::LevelTwo() : Level(levelTwoType, {openings::cornerBuildings(), partOf(layout)}) {}
