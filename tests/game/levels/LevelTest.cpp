/*
 * Checks that Level::create builds each of the three levels as its row in layoutCases says. Each
 * test gets a fresh fixture in which a Simulation starts first and the level is then created
 * inside it; the tests only read the result and run no steps. placements() turns the level's
 * object list into Placed values, a kind and a cell, which are compared with the tallies, end
 * points and extents of the case. The last test looks at the whole world instead, so it also
 * covers the tank, the reticle, the displays and the extras.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "hud/Health.h"
#include "hud/Lives.h"
#include "hud/Score.h"
#include "levels/Level.h"
#include "opponents/Egg.h"
#include "player/Tank.h"

namespace {

// A placed object by what it is: its type name, or for a spawner the vehicle it will hatch.
std::string kindOf(const qv::Object* object) {
    // An egg's own type name is plain "Object", so without this case all spawners would be tallied
    // together. The prefix also keeps an egg apart from a vehicle of the same kind.
    if (const Egg* const egg = dynamic_cast<const Egg*>(object)) {
        return "Egg " + egg->getKind();
    }
    return object->getTypeName();
}

struct Placed {
    std::string kind;
    qv::Position cell;

    // Kind and cell must both match, so two different objects that share a cell do not count as
    // twins.
    bool operator==(const Placed& other) const { return kind == other.kind && cell == other.cell; }
};

// GoogleTest prints a value through this operator when a comparison fails; without it a Placed
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << placed.kind << " (" << placed.cell.x << ", " << placed.cell.y << ")";
}

// What the layout tables of each level come to in the game's world (L 29, R 100, M 64, B 61).
struct LayoutCase {
    const char* name;
    int number; // of the level, for Level::create
    // Equals the sum of counts: for level three 13 + 4 + 19 + 1 + 17 + 2 + 2 + 6 + 7 + 2 + 1 = 74.
    // The extras are not part of it.
    int total;
    std::map<std::string, int> counts;
    Placed first;
    Placed last;
    // Objects created one after the other on one cell.
    std::vector<Placed> twins;
    int leftmostColumn;
    int rightmostColumn;
    // Rows grow downwards, so the top row is the smallest number, negative for objects that have
    // yet to drift into view.
    int topRow;
    int bottomRow;
    // Placed on the world's visible rows from the start.
    int onScreen;
    // Objects the level's objects create while it is built.
    std::map<std::string, int> extras;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

const LayoutCase layoutCases[] = {
    {levelOneType,
     1,
     184,
     {{barbWireType, 19},
      {dragonToothType, 32},
      {landmineType, 22},
      {tankTrapType, 9},
      {smallRockType, 5},
      {mediumRockType, 9},
      {largeRockType, 13},
      {smallBuildingType, 5},
      {mediumBuildingType, 2},
      {largeBuildingType, 6},
      {footSoldierType, 31},
      {rocketSoldierType, 6},
      {mortarType, 6},
      {"Egg Helicopter", 2},
      {"Egg Bomber", 6},
      {"Egg Jeep", 7},
      {"Egg EnemyTank", 3},
      {tuvaneType, 1}},
     {largeBuildingType, {29, 57}},
     {tuvaneType, {64, -595}},
     {{dragonToothType, {80, -215}}},
     29,
     100,
     -595,
     57,
     14,
     {}},
    {levelTwoType,
     2,
     124,
     {{barbWireType, 27},
      {tankTrapType, 26},
      {landmineType, 6},
      {mediumRockType, 2},
      {mediumBuildingType, 4},
      {largeBuildingType, 4},
      {footSoldierType, 13},
      {rocketSoldierType, 8},
      {mortarType, 6},
      {"Egg Jeep", 18},
      {"Egg Bomber", 6},
      {"Egg EnemyTank", 3},
      {borzanType, 1}},
     {largeBuildingType, {29, 57}},
     {borzanType, {64, -575}},
     {{mediumBuildingType, {64, -180}}, {"Egg Jeep", {79, -360}}},
     29,
     100,
     -575,
     57,
     19,
     {}},
    {levelThreeType,
     3,
     74,
     {{barbWireType, 13},
      {tankTrapType, 4},
      {landmineType, 19},
      {largeRockType, 1},
      {smallBuildingType, 17},
      {mediumBuildingType, 2},
      {largeBuildingType, 2},
      {footSoldierType, 6},
      {"Egg Bomber", 7},
      {"Egg EnemyTank", 2},
      {pellixType, 1}},
     {barbWireType, {71, 10}},
     {pellixType, {64, -355}},
     {},
     9,
     98,
     -355,
     31,
     14,
     {{pellixPowerCellType, 4}}},
};

class LevelLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    Simulation game;
    // Members are built in declaration order, so the simulation is up before the level is created.
    // This line has to stay below it.
    Level* level = Level::create(GetParam().number);

    // Keeps the order of the level's list, on which the first, last and twin checks rely.
    std::vector<Placed> placements() const {
        std::vector<Placed> all;
        for (const qv::Object* object : level->getLevelObjects()) {
            all.push_back({kindOf(object), object->getPosition()});
        }
        return all;
    }
};

TEST_P(LevelLayout, PlacesExactlyItsTableOfObjects) {
    EXPECT_EQ(level->getTypeName(), GetParam().name);
    ASSERT_EQ(level->getLevelObjects().getCount(), GetParam().total);
    // Comparing whole maps also catches a kind the case does not name, because it would add a key.
    std::map<std::string, int> counts;
    for (const Placed& placed : placements()) {
        ++counts[placed.kind];
    }
    EXPECT_EQ(counts, GetParam().counts);
}

TEST_P(LevelLayout, EveryPlacedObjectDriftsDownAndIsListedInCreationOrder) {
    // Starting from the level's own id means that even the first placement must have been created
    // after the level.
    int previousId = level->getId();
    const qv::ObjectList everything = qv::WorldManager::getInstance().allObjects();
    for (const qv::Object* object : level->getLevelObjects()) {
        // At 0.2 rows a step an object needs about five steps for a row, so one placed at row -595
        // takes nearly 3000 steps to reach row 0.
        EXPECT_FLOAT_EQ(object->getVelocityY(), 0.2f) << kindOf(object);
        EXPECT_FLOAT_EQ(object->getVelocityX(), 0.0f) << kindOf(object);
        EXPECT_GT(object->getId(), previousId);
        EXPECT_TRUE(everything.contains(object));
        previousId = object->getId();
    }
}

TEST_P(LevelLayout, FirstLastAndDoubledCellsAreTheTables) {
    const std::vector<Placed> all = placements();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), GetParam().first);
    EXPECT_EQ(all.back(), GetParam().last);
    std::vector<Placed> twins;
    // Only neighbours in the list are compared. The doubled dragon tooth at (80, -215) gives one
    // entry; three in a row would give two, and equal objects further apart give none.
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i] == all[i - 1]) {
            twins.push_back(all[i]);
        }
    }
    EXPECT_EQ(twins, GetParam().twins);
}

TEST_P(LevelLayout, SpansItsAnchoredColumnsAndRows) {
    // The starting values lie beyond every expected column and row, so the first placement
    // replaces all four. An empty list would leave them unchanged and fail the checks.
    int leftmost = 1000;
    int rightmost = -1000;
    int top = 1000;
    int bottom = -1000;
    int onScreen = 0;
    for (const Placed& placed : placements()) {
        leftmost = std::min(leftmost, placed.cell.x);
        rightmost = std::max(rightmost, placed.cell.x);
        top = std::min(top, placed.cell.y);
        bottom = std::max(bottom, placed.cell.y);
        // Only the upper edge is tested here; the bottom row check, 57 at the lowest, keeps the
        // counted objects within the 61 visible rows.
        onScreen += placed.cell.y >= 0 ? 1 : 0;
    }
    EXPECT_EQ(leftmost, GetParam().leftmostColumn);
    EXPECT_EQ(rightmost, GetParam().rightmostColumn);
    EXPECT_EQ(top, GetParam().topRow);
    EXPECT_EQ(bottom, GetParam().bottomRow);
    EXPECT_EQ(onScreen, GetParam().onScreen);
}

TEST_P(LevelLayout, WorldHoldsTheLevelOneTankItsDisplayAndThePlacements) {
    std::map<std::string, int> expected = GetParam().counts;
    // Level three's four power cells stand in the world but not in the level's own list, so they
    // are added to a copy of the counts.
    for (const auto& [kind, count] : GetParam().extras) {
        expected[kind] += count;
    }
    for (const char* single : {tankType, reticleType, GetParam().name}) {
        expected[single] = 1;
    }
    int views = 0;
    std::map<std::string, int> found;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        // The displays are recognised by class and kept out of the map, so expected needs no
        // entries for them.
        if (dynamic_cast<const Health*>(object) || dynamic_cast<const Score*>(object) ||
            dynamic_cast<const Lives*>(object)) {
            ++views;
        } else {
            ++found[kindOf(object)];
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(views, 3);
    ASSERT_NE(level->getTank(), nullptr);
    EXPECT_EQ(level->getTank()->getTypeName(), tankType);
    EXPECT_NE(level->getHealthView(), nullptr);
    EXPECT_NE(level->getScoreView(), nullptr);
    EXPECT_NE(level->getLivesView(), nullptr);
    // The tank, then the display, come before every placement.
    EXPECT_LT(level->getLivesView()->getId(), level->getLevelObjects().at(0)->getId());
    EXPECT_LT(level->getTank()->getId(), level->getHealthView()->getId());
}

// The level's type name becomes part of the test name, so it must be unique among the cases and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::ValuesIn(layoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

} // namespace
