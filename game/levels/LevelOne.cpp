#include "levels/LevelOne.h"

#include "GameConstants.h"
#include "levels/LayoutAnchors.h"
#include "levels/Openings.h"

namespace {

using namespace anchors;

// In creation order, from the bottom of the level up, after the opening screen it shares with
// another level. Two equal lines put two objects on one cell.
const Placement layout[] = {
    // Scattered rocks and the first foot soldiers, one or two at a time.
    {Piece::mediumRock, L, +8, T, -5},

    {Piece::largeRock, R, -8, T, -6},
    {Piece::largeRock, R, -16, T, -15},

    {Piece::smallRock, R, -6, T, -20},

    {Piece::largeRock, L, +12, T, -12},

    {Piece::mediumRock, R, -5, T, -11},

    {Piece::largeRock, M, +4, T, -25},

    {Piece::smallRock, M, +12, T, -29},

    {Piece::largeRock, R, -14, T, -36},

    {Piece::footSoldier, R, -20, T, -44},

    {Piece::largeRock, L, +14, T, -46},

    {Piece::footSoldier, L, +20, T, -54},

    {Piece::mediumRock, M, -2, T, -66},

    {Piece::footSoldier, M, -8, T, -70},
    {Piece::footSoldier, M, +4, T, -71},

    // A line of rocks held by rocket soldiers and riflemen.
    {Piece::largeRock, L, +9, T, -110},
    {Piece::largeRock, R, -9, T, -110},

    {Piece::smallRock, M, 0, T, -111},

    {Piece::rocketSoldier, L, +20, T, -110},
    {Piece::rocketSoldier, R, -20, T, -110},

    {Piece::footSoldier, L, +10, T, -105},
    {Piece::footSoldier, L, +7, T, -103},
    {Piece::footSoldier, R, -10, T, -105},
    {Piece::footSoldier, R, -7, T, -103},

    // Mortar positions: one on each side behind rocks, a pair in the centre inside a ring of rocks.
    {Piece::mortar, L, +4, T, -145},

    {Piece::largeRock, L, +9, T, -140},
    {Piece::largeRock, L, +6, T, -150},

    {Piece::mediumRock, L, +13, T, -145},

    {Piece::mortar, R, -4, T, -147},

    {Piece::largeRock, R, -9, T, -141},
    {Piece::largeRock, R, -6, T, -152},

    {Piece::mediumRock, R, -13, T, -146},

    {Piece::largeRock, M, 0, T, -175},

    {Piece::mortar, M, -3, T, -170},
    {Piece::mortar, M, +3, T, -168},

    {Piece::mediumRock, M, -10, T, -170},
    {Piece::mediumRock, M, +10, T, -170},

    {Piece::smallRock, M, -8, T, -166},
    {Piece::smallRock, M, +8, T, -165},

    // A fortified line across the whole width: wire, two staggered rows of dragon's teeth, tank traps, mines.
    {Piece::barbWire, L, +7, T, -209},
    {Piece::barbWire, M, 0, T, -209},
    {Piece::barbWire, R, -7, T, -209},
    {Piece::barbWire, M, -14, T, -211},
    {Piece::barbWire, M, +14, T, -211},

    {Piece::dragonTooth, L, +2, T, -213},
    {Piece::dragonTooth, L, +6, T, -213},
    {Piece::dragonTooth, L, +10, T, -213},
    {Piece::dragonTooth, L, +14, T, -213},
    {Piece::dragonTooth, L, +18, T, -213},
    {Piece::dragonTooth, L, +22, T, -213},
    {Piece::dragonTooth, L, +4, T, -215},
    {Piece::dragonTooth, L, +8, T, -215},
    {Piece::dragonTooth, L, +12, T, -215},
    {Piece::dragonTooth, L, +16, T, -215},
    {Piece::dragonTooth, L, +20, T, -215},
    {Piece::dragonTooth, R, -2, T, -213},
    {Piece::dragonTooth, R, -6, T, -213},
    {Piece::dragonTooth, R, -10, T, -213},
    {Piece::dragonTooth, R, -14, T, -213},
    {Piece::dragonTooth, R, -18, T, -213},
    {Piece::dragonTooth, R, -22, T, -213},
    {Piece::dragonTooth, R, -4, T, -215},
    {Piece::dragonTooth, R, -8, T, -215},
    {Piece::dragonTooth, R, -12, T, -215},
    {Piece::dragonTooth, R, -16, T, -215},
    {Piece::dragonTooth, R, -20, T, -215},
    {Piece::dragonTooth, R, -20, T, -215},

    {Piece::tankTrap, L, +4, T, -217},
    {Piece::tankTrap, L, +12, T, -217},
    {Piece::tankTrap, L, +20, T, -217},
    {Piece::tankTrap, R, -20, T, -217},
    {Piece::tankTrap, R, -12, T, -217},
    {Piece::tankTrap, R, -4, T, -217},

    {Piece::landmine, L, +4, T, -221},
    {Piece::landmine, L, +12, T, -220},
    {Piece::landmine, L, +20, T, -221},
    {Piece::landmine, R, -20, T, -220},
    {Piece::landmine, R, -12, T, -221},
    {Piece::landmine, R, -4, T, -220},
    {Piece::landmine, R, -8, T, -225},
    {Piece::landmine, L, +14, T, -224},
    {Piece::landmine, L, +12, T, -230},
    {Piece::landmine, R, -12, T, -231},
    {Piece::landmine, R, -20, T, -234},

    // Wire, the first helicopter and a flight of bombers.
    {Piece::barbWire, L, +8, T, -255},
    {Piece::barbWire, R, -10, T, -270},
    {Piece::barbWire, L, +10, T, -285},
    {Piece::barbWire, R, -8, T, -295},

    {Piece::helicopterEgg, R, -16, T, -241},

    {Piece::bomberEgg, M, 0, T, -290},
    {Piece::bomberEgg, M, -15, T, -292},
    {Piece::bomberEgg, L, +10, T, -305},
    {Piece::bomberEgg, R, -10, T, -307},
    {Piece::bomberEgg, R, -20, T, -312},
    {Piece::bomberEgg, M, -5, T, -325},

    // A cross of mines among tank traps, mortars with riflemen on both flanks, rocket soldiers in the centre.
    {Piece::tankTrap, L, +4, T, -342},
    {Piece::tankTrap, M, 0, T, -335},
    {Piece::tankTrap, R, -4, T, -342},

    {Piece::landmine, M, 0, T, -330},
    {Piece::landmine, M, -2, T, -333},
    {Piece::landmine, M, +2, T, -333},
    {Piece::landmine, M, -4, T, -336},
    {Piece::landmine, M, +4, T, -336},

    {Piece::barbWire, L, +8, T, -345},
    {Piece::barbWire, L, +22, T, -345},
    {Piece::barbWire, R, -8, T, -345},
    {Piece::barbWire, R, -22, T, -345},

    {Piece::mortar, L, +4, T, -349},

    {Piece::footSoldier, L, +8, T, -350},
    {Piece::footSoldier, L, +12, T, -350},
    {Piece::footSoldier, L, +16, T, -350},

    {Piece::mortar, R, -4, T, -351},

    {Piece::footSoldier, R, -8, T, -350},
    {Piece::footSoldier, R, -12, T, -350},
    {Piece::footSoldier, R, -16, T, -350},

    {Piece::rocketSoldier, M, +2, T, -345},
    {Piece::rocketSoldier, M, -2, T, -345},

    {Piece::footSoldier, R, -13, T, -355},
    {Piece::footSoldier, R, -17, T, -355},
    {Piece::footSoldier, L, +13, T, -355},
    {Piece::footSoldier, L, +17, T, -356},
    {Piece::footSoldier, R, -13, T, -415},
    {Piece::footSoldier, R, -17, T, -415},

    // A large building, the second helicopter, a village of small buildings with riflemen, dragon's teeth.
    {Piece::largeBuilding, R, -16, T, -370},

    {Piece::helicopterEgg, L, +16, T, -370},

    {Piece::footSoldier, L, +4, T, -387},
    {Piece::footSoldier, L, +11, T, -394},
    {Piece::footSoldier, L, +18, T, -400},

    {Piece::smallBuilding, L, +4, T, -390},
    {Piece::smallBuilding, L, +11, T, -397},
    {Piece::smallBuilding, L, +18, T, -403},

    {Piece::dragonTooth, L, +3, T, -407},
    {Piece::dragonTooth, L, +7, T, -407},
    {Piece::dragonTooth, L, +11, T, -407},
    {Piece::dragonTooth, L, +15, T, -407},
    {Piece::dragonTooth, L, +19, T, -407},
    {Piece::dragonTooth, L, +5, T, -409},
    {Piece::dragonTooth, L, +9, T, -409},
    {Piece::dragonTooth, L, +13, T, -409},
    {Piece::dragonTooth, L, +17, T, -409},

    {Piece::smallBuilding, R, -4, T, -405},
    {Piece::smallBuilding, R, -4, T, -412},

    // Jeeps and enemy tanks, then two medium buildings.
    {Piece::jeepEgg, L, +13, T, -435},
    {Piece::jeepEgg, L, +15, T, -445},
    {Piece::jeepEgg, L, +17, T, -454},
    {Piece::jeepEgg, R, -13, T, -437},
    {Piece::jeepEgg, R, -17, T, -443},
    {Piece::jeepEgg, R, -15, T, -455},

    {Piece::enemyTankEgg, M, 0, T, -445},

    {Piece::jeepEgg, M, 0, T, -465},

    {Piece::enemyTankEgg, L, +13, T, -467},
    {Piece::enemyTankEgg, R, -13, T, -463},

    {Piece::mediumBuilding, L, +13, T, -475},
    {Piece::mediumBuilding, R, -13, T, -475},

    // Wire, three large buildings, rocket soldiers and a line of riflemen across the screen.
    {Piece::barbWire, L, +14, T, -485},
    {Piece::barbWire, R, -14, T, -490},

    {Piece::largeBuilding, M, 0, T, -505},

    {Piece::rocketSoldier, L, +18, T, -488},
    {Piece::rocketSoldier, R, -18, T, -493},

    {Piece::footSoldier, L, +10, T, -488},
    {Piece::footSoldier, R, -10, T, -493},

    {Piece::largeBuilding, L, +10, T, -535},
    {Piece::largeBuilding, R, -10, T, -535},

    {Piece::footSoldier, L, +5, T, -530},
    {Piece::footSoldier, L, +15, T, -530},
    {Piece::footSoldier, L, +25, T, -530},
    {Piece::footSoldier, L, +35, T, -530},
    {Piece::footSoldier, L, +45, T, -530},
    {Piece::footSoldier, L, +55, T, -530},

    // The boss, in the centre column.
    {Piece::tuvane, M, 0, T, -595},
};

} // namespace

LevelOne::LevelOne() : Level(levelOneType, {openings::cornerBuildings(), partOf(layout)}) {}
