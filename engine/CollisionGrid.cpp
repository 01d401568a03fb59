/*
 * Answers which tangible objects overlap an area by looking only at the buckets of cells near it.
 * Each added object holds a slot that indexes its box, bucket range and sequence number, and is
 * filed into linked lists whose nodes live in fixed arrays; a box over too many buckets goes on
 * the aside list instead. Queries test the stored box, not the object's present position, so
 * update() has to follow a move before collect() can see it. Hits are sorted by sequence, which
 * gives the order of adding whatever the bucket layout.
 */
#include "CollisionGrid.h"

#include <algorithm>

#include "Object.h"
#include "ObjectList.h"

namespace qv {

namespace {

// The first and last cell a box covers along one axis, in either order: a box of negative extent
// reaches back from its corner. 64-bit, so that huge boxes cannot overflow.
void spanOf(int first, int extent, long long& low, long long& high) {
    // From 5, extent 3 covers 5 to 7, extent 0 covers 5 alone and extent -3 covers 2 to 5.
    const long long last = extent > 0 ? static_cast<long long>(first) + extent - 1
                                      : static_cast<long long>(first) + extent;
    low = std::min<long long>(first, last);
    high = std::max<long long>(first, last);
}

} // namespace

CollisionGrid::CollisionGrid() {
    for (Object*& object : m_objects) {
        object = nullptr;
    }
    for (std::uint32_t& seen : m_seenBy) {
        seen = 0;
    }
    for (int& index : m_asideIndex) {
        index = noEntry;
    }
    for (int& head : m_heads) {
        head = noEntry;
    }
    m_freeCount = 0;
    // Pushed from the highest down, so that slot 0 is the first one taken.
    for (int slot = objectListCapacity - 1; slot >= 0; --slot) {
        m_freeSlots[m_freeCount++] = slot;
    }
}

CollisionGrid::BucketRange CollisionGrid::rangeOf(const Box& box) {
    long long lowX = 0;
    long long highX = 0;
    long long lowY = 0;
    long long highY = 0;
    spanOf(box.corner.x, box.width, lowX, highX);
    spanOf(box.corner.y, box.height, lowY, highY);
    BucketRange range;
    // The shift rounds down, so cell -1 falls in bucket -1 and does not share bucket 0 as it would
    // with a division.
    range.firstX = static_cast<int>(lowX >> bucketShift);
    range.lastX = static_cast<int>(highX >> bucketShift);
    range.firstY = static_cast<int>(lowY >> bucketShift);
    range.lastY = static_cast<int>(highY >> bucketShift);
    return range;
}

int CollisionGrid::bucketAt(int x, int y) {
    // Masking wraps the endless plane onto a square of lists and needs bucketsAcross to be a power
    // of two; x = -1 lands in the last column. Far apart places can share a list, which is why
    // visit() still compares boxes.
    return (x & (bucketsAcross - 1)) | ((y & (bucketsAcross - 1)) * bucketsAcross);
}

bool CollisionGrid::add(Object* object) {
    if (m_freeCount == 0 || object->m_gridSlot >= 0) {
        return false;
    }
    const int slot = m_freeSlots[--m_freeCount];
    object->m_gridSlot = slot;
    m_objects[slot] = object;
    // Slots are reused in any order, so only this number tells which object was added first.
    m_sequence[slot] = m_nextSequence++;
    m_boxes[slot] = worldBoxOf(object);
    m_ranges[slot] = rangeOf(m_boxes[slot]);
    file(slot);
    return true;
}

void CollisionGrid::remove(Object* object) {
    const int slot = object->m_gridSlot;
    // An object whose slot number belongs to a different grid is left alone.
    if (slot < 0 || m_objects[slot] != object) {
        return;
    }
    unfile(slot);
    m_objects[slot] = nullptr;
    object->m_gridSlot = noEntry;
    m_freeSlots[m_freeCount++] = slot;
}

void CollisionGrid::update(Object* object) {
    const int slot = object->m_gridSlot;
    if (slot < 0 || m_objects[slot] != object) {
        return;
    }
    m_boxes[slot] = worldBoxOf(object);
    const BucketRange range = rangeOf(m_boxes[slot]);
    // A move within the same buckets needs only the new box, and the links stay as they are.
    if (range == m_ranges[slot]) {
        return;
    }
    // unfile() counts nodes from the stored range, so the old range must still be in place here.
    unfile(slot);
    m_ranges[slot] = range;
    file(slot);
}

void CollisionGrid::clear() {
    for (int slot = 0; slot < objectListCapacity; ++slot) {
        if (m_objects[slot] != nullptr) {
            remove(m_objects[slot]);
        }
    }
}

void CollisionGrid::file(int slot) {
    const BucketRange& range = m_ranges[slot];
    // A slot owns exactly bucketsPerObject nodes; a wider box would run into the nodes of the next
    // slot.
    if (range.count() > bucketsPerObject) {
        m_asideIndex[slot] = m_asideCount;
        m_aside[m_asideCount++] = slot;
        return;
    }
    int node = slot * bucketsPerObject;
    for (int y = range.firstY; y <= range.lastY; ++y) {
        for (int x = range.firstX; x <= range.lastX; ++x) {
            link(node++, bucketAt(x, y));
        }
    }
}

void CollisionGrid::unfile(int slot) {
    const int index = m_asideIndex[slot];
    if (index != noEntry) {
        // The last entry fills the gap. When the slot is itself the last, it is moved onto itself,
        // so its index must be cleared after the move.
        const int moved = m_aside[--m_asideCount];
        m_aside[index] = moved;
        m_asideIndex[moved] = index;
        m_asideIndex[slot] = noEntry;
        return;
    }
    const int first = slot * bucketsPerObject;
    const int count = static_cast<int>(m_ranges[slot].count());
    for (int node = first; node < first + count; ++node) {
        unlink(node);
    }
}

void CollisionGrid::link(int node, int bucket) {
    m_bucketOf[node] = bucket;
    m_previous[node] = noEntry;
    m_next[node] = m_heads[bucket];
    if (m_heads[bucket] != noEntry) {
        m_previous[m_heads[bucket]] = node;
    }
    m_heads[bucket] = node;
}

void CollisionGrid::unlink(int node) {
    const int next = m_next[node];
    const int previous = m_previous[node];
    if (previous != noEntry) {
        m_next[previous] = next;
    } else {
        m_heads[m_bucketOf[node]] = next;
    }
    if (next != noEntry) {
        m_previous[next] = previous;
    }
}

bool CollisionGrid::collect(const Box& area, const Object* skip, ObjectList& found) {
    const BucketRange range = rangeOf(area);
    // Nothing has been added to found at this point; false means the area was not searched.
    if (range.count() > bucketsPerQuery) {
        return false;
    }
    // A new number makes all earlier stamps stale without clearing them. When the counter wraps to
    // 0, old stamps could match again, so they are wiped and counting restarts at 1.
    if (++m_query == 0) {
        std::fill(m_seenBy, m_seenBy + objectListCapacity, 0u);
        m_query = 1;
    }
    int count = 0;
    for (int y = range.firstY; y <= range.lastY; ++y) {
        for (int x = range.firstX; x <= range.lastX; ++x) {
            for (int node = m_heads[bucketAt(x, y)]; node != noEntry; node = m_next[node]) {
                // Nodes are numbered slot by slot, so the division gives back the slot.
                visit(node / bucketsPerObject, area, skip, count);
            }
        }
    }
    for (int i = 0; i < m_asideCount; ++i) {
        visit(m_aside[i], area, skip, count);
    }
    sortBySequence(count);
    for (int i = 0; i < count; ++i) {
        found.insert(m_objects[m_hits[i]]);
    }
    return true;
}

void CollisionGrid::visit(int slot, const Box& area, const Object* skip, int& found) {
    // An object over several buckets is met once in each, but must be reported once.
    if (m_seenBy[slot] == m_query) {
        return;
    }
    m_seenBy[slot] = m_query;
    Object* const object = m_objects[slot];
    if (object != skip && boxesOverlap(m_boxes[slot], area) && object->isTangible()) {
        m_hits[found++] = slot;
    }
}

void CollisionGrid::sortBySequence(int count) {
    std::sort(m_hits, m_hits + count, [this](int a, int b) { return m_sequence[a] < m_sequence[b]; });
}

} // namespace qv
