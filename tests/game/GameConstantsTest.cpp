// The names other code and the players' files know the game's objects and events by. Every other
// test names them through the constants; here each is spelt out, so that renaming one is caught.
#include <gtest/gtest.h>

#include <string>

#include "GameConstants.h"

namespace {

// One row of the table: the constant under test beside the literal text it must hold. The literal
// is written out by hand, since taking it from the constant would let the comparison pass whatever
// the name became.
struct SpecifiedName {
    const char* constant;
    const char* name;
};

// A constant is checked only once it has a row here; the order of the rows does not matter.
const SpecifiedName specifiedNames[] = {
    {tankType, "Tank"},
    {playerGunShotType, "PlayerGunShot"},
    {playerCannonShotType, "PlayerCannonShot"},
    {powerUpType, "PowerUp"},
    {reticleType, "Reticle"},
    {footSoldierType, "FootSoldier"},
    {rocketSoldierType, "RocketSoldier"},
    {mortarType, "Mortar"},
    {jeepType, "Jeep"},
    {enemyTankType, "EnemyTank"},
    {helicopterType, "Helicopter"},
    {bomberType, "Bomber"},
    {enemyGunShotType, "EnemyGunShot"},
    {enemyCannonShotType, "EnemyCannonShot"},
    {enemyRocketShotType, "EnemyRocketShot"},
    {enemyBombShotType, "EnemyBombShot"},
    {smallExplosionType, "SmallExplosion"},
    {barbWireType, "BarbWire"},
    {tankTrapType, "TankTrap"},
    {dragonToothType, "DragonTooth"},
    {landmineType, "Landmine"},
    {smallRockType, "SmallRock"},
    {mediumRockType, "MediumRock"},
    {largeRockType, "LargeRock"},
    {smallBuildingType, "SmallBuilding"},
    {mediumBuildingType, "MediumBuilding"},
    {largeBuildingType, "LargeBuilding"},
    {tuvaneType, "Tuvane"},
    {borzanType, "Borzan"},
    {pellixType, "Pellix"},
    {pellixPowerCellType, "PellixPowerCell"},
    {levelOneType, "LevelOne"},
    {levelTwoType, "LevelTwo"},
    {levelThreeType, "LevelThree"},
    {gameControllerType, "GameController"},
    {levelCompleteEventType, "levelcomplete"},
    {levelFailedEventType, "levelfailed"},
    {levelHandledEventType, "levelhandled"},
    {footSoldierDeathEventType, "footsoldierdeath"},
};

TEST(GameConstants, EveryTypeAndEventNameIsSpeltAsSpecified) {
    for (const SpecifiedName& specified : specifiedNames) {
        // Both members are const char*, so comparing them directly would compare addresses;
        // wrapping one in std::string compares the text. EXPECT_EQ lets the loop go on after a
        // mismatch, so one run reports every misspelt name in the table.
        EXPECT_EQ(std::string(specified.constant), specified.name);
    }
}

} // namespace
