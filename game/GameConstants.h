#pragma once

// Strings the game's classes share. Each is also a tag that receivers compare exactly, so every
// sender uses these constants instead of spelling the text again.

// Heads-up display labels, each with one trailing space; view events carry them to the display.
constexpr const char* scoreLabel = "Score: ";
constexpr const char* livesLabel = "Lives: ";
constexpr const char* healthLabel = "Health: ";

// The title picture's sprite label: the title screen shows it, the icons are drawn from it.
constexpr const char* titleImageLabel = "titlescreenimage";

// The game's own event types.
constexpr const char* levelCompleteEventType = "levelcomplete";
constexpr const char* levelFailedEventType = "levelfailed";
constexpr const char* levelHandledEventType = "levelhandled";
constexpr const char* footSoldierDeathEventType = "footsoldierdeath";

// The type names of the game's objects. Objects know each other only by these names (what hurts
// what, what a shot passes over, what the autopilot sees), so each class sets its own from here
// and every class that meets it compares against the same constant.
constexpr const char* tankType = "Tank";
constexpr const char* playerGunShotType = "PlayerGunShot";
constexpr const char* playerCannonShotType = "PlayerCannonShot";
constexpr const char* powerUpType = "PowerUp";
constexpr const char* reticleType = "Reticle";

constexpr const char* footSoldierType = "FootSoldier";
constexpr const char* rocketSoldierType = "RocketSoldier";
constexpr const char* mortarType = "Mortar";
constexpr const char* jeepType = "Jeep";
constexpr const char* enemyTankType = "EnemyTank";
constexpr const char* helicopterType = "Helicopter";
constexpr const char* bomberType = "Bomber";
constexpr const char* enemyGunShotType = "EnemyGunShot";
constexpr const char* enemyCannonShotType = "EnemyCannonShot";
constexpr const char* enemyRocketShotType = "EnemyRocketShot";
constexpr const char* enemyBombShotType = "EnemyBombShot";
constexpr const char* smallExplosionType = "SmallExplosion";

constexpr const char* barbWireType = "BarbWire";
constexpr const char* tankTrapType = "TankTrap";
constexpr const char* dragonToothType = "DragonTooth";
constexpr const char* landmineType = "Landmine";
constexpr const char* smallRockType = "SmallRock";
constexpr const char* mediumRockType = "MediumRock";
constexpr const char* largeRockType = "LargeRock";
constexpr const char* smallBuildingType = "SmallBuilding";
constexpr const char* mediumBuildingType = "MediumBuilding";
constexpr const char* largeBuildingType = "LargeBuilding";

constexpr const char* tuvaneType = "Tuvane";
constexpr const char* borzanType = "Borzan";
constexpr const char* pellixType = "Pellix";
constexpr const char* pellixPowerCellType = "PellixPowerCell";

constexpr const char* levelOneType = "LevelOne";
constexpr const char* levelTwoType = "LevelTwo";
constexpr const char* levelThreeType = "LevelThree";
constexpr const char* gameControllerType = "GameController";
