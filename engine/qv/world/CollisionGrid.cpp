/*
 * Keeps a spatial index of objects and answers which of them overlap an area. add takes a slot,
 * and file either links the object's nodes into the lists of the buckets its box covers or puts
 * its slot on the aside list; update and remove undo that through unfile, which needs the range it
 * was filed with. collect gathers slots from both places into m_hits, sorts them into the order of
 * adding and only then appends the objects.
 */
#include <qv/world/CollisionGrid.h>

#include <algorithm>

#include <qv/core/ObjectList.h>
#include <qv/world/Object.h>

namespace qv {

namespace {

// The first and last cell a box covers along one axis, in either order: a box of negative extent
// reaches back from its corner. 64-bit, so that huge boxes cannot overflow.
void spanOf(int first, int extent, long long& low, long long& high) {
    const long long last = extent > 0 ? static_cast<long long>(first) + extent - 1
                                      : static_cast<long long>(first) + extent;
    low = std::min<long long>(first, last);
    high = std::max<long long>(first, last);
}

} // namespace

CollisionGrid::CollisionGrid() {
    for (int& head : m_heads) {
        head = noEntry;
    }
    m_freeCount = 0;
    // Filled from the top down so that slot 0 is handed out first.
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
    // Shifting rounds down, so cells -4..-1 fall in bucket -1 and 0..3 in bucket 0, where a
    // division would put -3 in bucket 0 as well. Shifted by two, even the ends of huge boxes fit
    // an int.
    range.firstX = static_cast<int>(lowX >> bucketShift);
    range.lastX = static_cast<int>(highX >> bucketShift);
    range.firstY = static_cast<int>(lowY >> bucketShift);
    range.lastY = static_cast<int>(highY >> bucketShift);
    return range;
}

int CollisionGrid::bucketAt(int x, int y) {
    // Masking wraps negatives too: x -1 becomes 63, and (65, 2) gives 1 + 2 * 64 = 129.
    return (x & (bucketsAcross - 1)) | ((y & (bucketsAcross - 1)) * bucketsAcross);
}

bool CollisionGrid::add(Object* object) {
    if (m_freeCount == 0 || object->m_gridSlot >= 0) {
        return false;
    }
    const int slot = m_freeSlots[--m_freeCount];
    object->m_gridSlot = slot;
    Entry& entry = m_entries[slot];
    entry.object = object;
    entry.sequence = m_nextSequence++;
    entry.box = worldBoxOf(object);
    entry.range = rangeOf(entry.box);
    file(slot);
    return true;
}

void CollisionGrid::remove(Object* object) {
    const int slot = object->m_gridSlot;
    if (slot < 0 || m_entries[slot].object != object) {
        return;
    }
    unfile(slot);
    m_entries[slot].object = nullptr;
    object->m_gridSlot = noEntry;
    m_freeSlots[m_freeCount++] = slot;
}

void CollisionGrid::update(Object* object) {
    const int slot = object->m_gridSlot;
    if (slot < 0 || m_entries[slot].object != object) {
        return;
    }
    Entry& entry = m_entries[slot];
    entry.box = worldBoxOf(object);
    const BucketRange range = rangeOf(entry.box);
    // Movement within the same buckets leaves the lists alone, but queries test the copies of the
    // box in the nodes, so these must follow.
    if (range == entry.range) {
        if (entry.asideIndex == noEntry) {
            for (int k = 0; k < range.count(); ++k) {
                m_nodes[nodeOf(slot, k)].box = entry.box;
            }
        }
        return;
    }
    // Comes before the new range is stored, as unfile counts the nodes to unlink from the old one.
    unfile(slot);
    entry.range = range;
    file(slot);
}

void CollisionGrid::clear() {
    for (const Entry& entry : m_entries) {
        if (entry.object != nullptr) {
            remove(entry.object);
        }
    }
}

void CollisionGrid::file(int slot) {
    const BucketRange& range = m_entries[slot].range;
    // A box of 16 x 16 cells from (0, 0) covers 4 x 4 = 16 buckets and is linked; 17 x 17 covers
    // 25 and goes aside.
    if (range.count() > bucketsPerObject) {
        m_entries[slot].asideIndex = m_asideCount;
        m_aside[m_asideCount++] = slot;
        return;
    }
    int k = 0;
    for (int y = range.firstY; y <= range.lastY; ++y) {
        for (int x = range.firstX; x <= range.lastX; ++x) {
            const int node = nodeOf(slot, k++);
            m_nodes[node].box = m_entries[slot].box;
            m_nodes[node].slot = slot;
            link(node, bucketAt(x, y));
        }
    }
}

void CollisionGrid::unfile(int slot) {
    const int index = m_entries[slot].asideIndex;
    if (index != noEntry) {
        // The last slot fills the gap. It may be this very slot, so its asideIndex is cleared
        // after the move.
        const int moved = m_aside[--m_asideCount];
        m_aside[index] = moved;
        m_entries[moved].asideIndex = index;
        m_entries[slot].asideIndex = noEntry;
        return;
    }
    const long long count = m_entries[slot].range.count();
    for (int k = 0; k < count; ++k) {
        unlink(nodeOf(slot, k));
    }
}

void CollisionGrid::link(int node, int bucket) {
    Node& linked = m_nodes[node];
    linked.bucket = bucket;
    linked.previous = noEntry;
    linked.next = m_heads[bucket];
    if (linked.next != noEntry) {
        m_nodes[linked.next].previous = node;
    }
    m_heads[bucket] = node;
}

void CollisionGrid::unlink(int node) {
    const Node& unlinked = m_nodes[node];
    if (unlinked.previous != noEntry) {
        m_nodes[unlinked.previous].next = unlinked.next;
    } else {
        m_heads[unlinked.bucket] = unlinked.next;
    }
    if (unlinked.next != noEntry) {
        m_nodes[unlinked.next].previous = unlinked.previous;
    }
}

bool CollisionGrid::collect(const Box& area, const Object* skip, ObjectList& found) {
    const BucketRange range = rangeOf(area);
    if (range.count() > bucketsPerQuery) {
        return false;
    }
    // Numbers each query so that seenBy marks need no resetting in between. When the counter wraps
    // to 0, old marks could match again, so they are cleared and counting restarts at 1.
    if (++m_query == 0) {
        for (Entry& entry : m_entries) {
            entry.seenBy = 0;
        }
        m_query = 1;
    }
    int count = 0;
    for (int y = range.firstY; y <= range.lastY; ++y) {
        for (int x = range.firstX; x <= range.lastX; ++x) {
            for (int node = m_heads[bucketAt(x, y)]; node != noEntry; node = m_nodes[node].next) {
                const Node& filed = m_nodes[node];
                if (boxesOverlap(filed.box, area)) {
                    visit(m_entries[filed.slot], area, skip, count);
                }
            }
        }
    }
    for (int i = 0; i < m_asideCount; ++i) {
        visit(m_entries[m_aside[i]], area, skip, count);
    }
    // Lists hold the newest link first and slots are reused, so neither gives the order of adding.
    sortBySequence(count);
    for (int i = 0; i < count; ++i) {
        found.insert(m_entries[m_hits[i]].object);
    }
    return true;
}

void CollisionGrid::visit(Entry& entry, const Box& area, const Object* skip, int& found) {
    // An object filed under several buckets can be met several times; the mark lets it into m_hits
    // once, which also keeps m_hits within its capacity.
    if (entry.seenBy == m_query) {
        return;
    }
    entry.seenBy = m_query;
    if (entry.object != skip && boxesOverlap(entry.box, area) && entry.object->isTangible()) {
        m_hits[found++] = static_cast<int>(&entry - m_entries);
    }
}

void CollisionGrid::sortBySequence(int count) {
    std::sort(m_hits, m_hits + count, [this](int a, int b) { return m_entries[a].sequence < m_entries[b].sequence; });
}

} // namespace qv
