/*
 * Tests two boxes for shared cells: they overlap when their column spans and their row spans both
 * do, ends included.
 */
#include <qv/world/Box.h>

namespace qv {

namespace {

// From first 5, extent 3 ends at 7 and extent 0 at 5.
int lastCell(int first, int extent) {
    return extent > 0 ? first + extent - 1 : first + extent;
}

bool spansOverlap(int firstA, int lastA, int firstB, int lastB) {
    return (firstB <= firstA && firstA <= lastB) || (firstA <= firstB && firstB <= lastA);
}

} // namespace

bool boxesOverlap(const Box& a, const Box& b) {
    const bool columns =
        spansOverlap(a.corner.x, lastCell(a.corner.x, a.width), b.corner.x, lastCell(b.corner.x, b.width));
    const bool rows =
        spansOverlap(a.corner.y, lastCell(a.corner.y, a.height), b.corner.y, lastCell(b.corner.y, b.height));
    return columns && rows;
}

} // namespace qv
