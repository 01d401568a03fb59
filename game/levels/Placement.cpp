/*
 * Turns an anchored offset into a world cell: each axis looks up its anchor in the two boxes and
 * adds its offset.
 */
#include "levels/Placement.h"

namespace {

int anchorValue(Anchor anchor, const qv::Box& view, const qv::Box& world) {
    switch (anchor) {
    case Anchor::viewLeft:
        return view.corner.x;
    case Anchor::viewRight:
        // With a view at column 0, 80 wide, this is 80, so an offset of -8 gives column 72.
        return view.corner.x + view.width;
    case Anchor::worldMiddle:
        return world.width / 2;
    case Anchor::viewBottom:
        return view.height;
    case Anchor::worldTop:
        return 0;
    }
    return 0;
}

} // namespace

qv::Position Placement::cellIn(const qv::Box& view, const qv::Box& world) const {
    return qv::Position(anchorValue(columnAnchor, view, world) + column,
                        anchorValue(rowAnchor, view, world) + row);
}
