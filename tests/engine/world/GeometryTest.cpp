/*
 * Checks when two boxes count as overlapping, and how the object list and its iterator behave at
 * their limits. The box cases come from a table and are tested in both orders. The list tests fill
 * lists with made-up pointers that are compared but not dereferenced here, so they need no world
 * and no real objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <qv/core/ObjectList.h>
#include <qv/core/ObjectListIterator.h>
#include <qv/world/Box.h>

namespace {

using qv::Box;
using qv::Position;

struct OverlapCase {
    const char* name;
    Box a;
    Box b;
    bool overlap;
};

class BoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, IsSymmetricAndMatchesTheCellsCovered) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(qv::boxesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(qv::boxesOverlap(c.b, c.a), c.overlap);
}

// A box of width 3 at column 0 covers columns 0 to 2, so one starting at 3 merely touches it. A
// box of size zero counts as the one cell at its corner: against cells 3 to 5, the point (5,5)
// overlaps and (6,6) does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    ::testing::Values(OverlapCase{"touching_edges", Box({0, 0}, 3, 3), Box({3, 0}, 3, 3), false},
                      OverlapCase{"one_shared_column", Box({0, 0}, 3, 3), Box({2, 0}, 3, 3), true},
                      OverlapCase{"touching_rows", Box({0, 0}, 3, 3), Box({0, 3}, 3, 3), false},
                      OverlapCase{"contained", Box({0, 0}, 10, 10), Box({4, 4}, 1, 1), true},
                      OverlapCase{"point_inside", Box({4, 4}, 0, 0), Box({3, 3}, 3, 3), true},
                      OverlapCase{"point_on_last_cell", Box({5, 5}, 0, 0), Box({3, 3}, 3, 3), true},
                      OverlapCase{"point_outside", Box({6, 6}, 0, 0), Box({3, 3}, 3, 3), false},
                      OverlapCase{"diagonal_apart", Box({0, 0}, 2, 2), Box({2, 2}, 2, 2), false},
                      OverlapCase{"negative_corner", Box({-4, -4}, 5, 5), Box({0, 0}, 1, 1), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// Multiplying by 16 gives distinct, aligned addresses; n must be at least 1, since 0 would yield
// null.
qv::Object* fake(int n) {
    return reinterpret_cast<qv::Object*>(static_cast<uintptr_t>(n) * 16);
}

TEST(ObjectList, InsertsUpToCapacityThenRefuses) {
    static qv::ObjectList list;
    // A static list keeps its entries if the test is repeated in one process, so it is emptied
    // first.
    list.clear();
    for (int i = 1; i <= qv::objectListCapacity; ++i) {
        ASSERT_EQ(list.insert(fake(i)), 0);
    }
    EXPECT_TRUE(list.isFull());
    EXPECT_EQ(list.insert(fake(9999)), -1);
    EXPECT_EQ(list.getCount(), qv::objectListCapacity);
    EXPECT_EQ(list.at(qv::objectListCapacity - 1), fake(qv::objectListCapacity));
}

TEST(ObjectList, RemoveTakesTheFirstOccurrenceAndKeepsOrder) {
    qv::ObjectList list;
    for (int n : {1, 2, 3, 2}) {
        list.insert(fake(n));
    }
    list.remove(fake(2));
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list.at(0), fake(1));
    EXPECT_EQ(list.at(1), fake(3));
    EXPECT_EQ(list.at(2), fake(2));
    // Removing an entry that is not in the list changes nothing.
    list.remove(fake(7));
    EXPECT_EQ(list.getCount(), 3);
}

TEST(ObjectList, CopiesAreIndependentSnapshots) {
    qv::ObjectList list;
    list.insert(fake(1));
    const qv::ObjectList snapshot = list;
    list.insert(fake(2));
    list.remove(fake(1));
    ASSERT_EQ(snapshot.getCount(), 1);
    EXPECT_EQ(snapshot.at(0), fake(1));
}

TEST(ObjectListIterator, VisitsEntriesAppendedDuringTheWalk) {
    qv::ObjectList list;
    list.insert(fake(1));
    list.insert(fake(2));
    std::vector<qv::Object*> seen;
    qv::ObjectListIterator it(&list);
    for (it.reset(); !it.atEnd(); it.advance()) {
        seen.push_back(it.current());
        // True just once, while the first entry is being visited. The third entry is then seen as
        // well, so the iterator must check the list's present end rather than a count taken at
        // reset.
        if (seen.size() == 1) {
            list.insert(fake(3));
        }
    }
    EXPECT_EQ(seen, (std::vector<qv::Object*>{fake(1), fake(2), fake(3)}));
    EXPECT_EQ(it.current(), nullptr);
    it.advance();
    EXPECT_TRUE(it.atEnd());
}

} // namespace
