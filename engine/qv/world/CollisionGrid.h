#pragma once

#include <cstdint>

#include <qv/core/Constants.h>
#include <qv/world/Box.h>

namespace qv {

class Object;
class ObjectList;

/// The world's broad phase: it files every object under the buckets of 4 x 4 cells its box covers, so
/// that an overlap query looks at the neighbourhood instead of the whole world. The grid is a torus of
/// 64 x 64 buckets: objects far apart may share a bucket, which costs a box test, never a wrong
/// answer. Objects covering too many buckets are kept aside and tested by every query.
///
/// Answers equal those of a walk over the world's object list: same objects, same (creation) order.
/// That holds only while the grid hears of every change of position or box (Object tells the world).
class CollisionGrid {
public:
    CollisionGrid();

    CollisionGrid(const CollisionGrid&) = delete;
    CollisionGrid& operator=(const CollisionGrid&) = delete;

    /// Files an object not yet in the grid, after every object already in it. False when full
    /// or already filed.
    bool add(Object* object);
    void remove(Object* object);
    /// Refiles an object after its position or box changed.
    void update(Object* object);
    /// Forgets every object.
    void clear();

    /// Appends to found every tangible object other than skip whose world box overlaps area, in the
    /// order the objects were added. False (found untouched) when area covers too many buckets to be
    /// worth it: the caller then walks the whole world.
    bool collect(const Box& area, const Object* skip, ObjectList& found);

private:
    static constexpr int bucketShift = 2; // buckets of 4 x 4 cells
    static constexpr int bucketsAcross = 64;
    static constexpr int bucketCount = bucketsAcross * bucketsAcross;
    static constexpr int bucketsPerObject = 16;
    static constexpr int bucketsPerQuery = 64;
    static constexpr int noEntry = -1;

    /// The buckets a box covers, as an inclusive range of (unwrapped) bucket coordinates.
    struct BucketRange {
        int firstX = 0;
        int firstY = 0;
        int lastX = -1;
        int lastY = -1;

        long long count() const { return static_cast<long long>(lastX - firstX + 1) * (lastY - firstY + 1); }
        bool operator==(const BucketRange& other) const {
            return firstX == other.firstX && firstY == other.firstY && lastX == other.lastX &&
                   lastY == other.lastY;
        }
    };

    /// What the grid knows of one filed object: the object, its sequence number (grows with every
    /// add), its world box when last filed, the buckets it is filed under, its place among the
    /// objects kept aside (noEntry when filed in buckets) and the last query that saw it.
    struct alignas(64) Entry {
        Box box;
        Object* object = nullptr;
        BucketRange range;
        std::uint64_t sequence = 0;
        std::uint32_t seenBy = 0;
        int asideIndex = noEntry;
    };

    /// A membership of a bucket's list, the k-th of an object (see nodeOf).
    /// It carries a copy of the object's box, so that a query reads one cache line per object it
    /// passes over.
    struct alignas(32) Node {
        Box box;
        int next = noEntry;
        int previous = noEntry;
        int slot = noEntry;
        int bucket = 0;
    };

    static BucketRange rangeOf(const Box& box);
    static int bucketAt(int x, int y);
    /// Most objects cover one bucket: their first memberships lie together, k-th ones after them.
    static int nodeOf(int slot, int k) { return k * objectListCapacity + slot; }

    void file(int slot);
    void unfile(int slot);
    void link(int node, int bucket);
    void unlink(int node);
    void visit(Entry& entry, const Box& area, const Object* skip, int& found);
    void sortBySequence(int count);

    Entry m_entries[objectListCapacity];
    int m_freeSlots[objectListCapacity];
    int m_freeCount = 0;
    std::uint64_t m_nextSequence = 0;
    std::uint32_t m_query = 0;

    /// Objects covering more than bucketsPerObject buckets, by slot, unordered.
    int m_aside[objectListCapacity];
    int m_asideCount = 0;

    int m_heads[bucketCount];
    Node m_nodes[objectListCapacity * bucketsPerObject];

    /// Slots found by the current query, before sorting.
    int m_hits[objectListCapacity];
};

} // namespace qv
