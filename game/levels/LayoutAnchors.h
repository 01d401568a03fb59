#pragma once

#include "levels/Placement.h"

// Shorthands that keep each line of a level's layout readable: columns from the view's left or
// right edge or the world's middle, rows from the top of the world (negative above it, arriving
// later) or from the view's height. A layout file brings them in with `using namespace anchors;`.
namespace anchors {

constexpr Anchor L = Anchor::viewLeft;
constexpr Anchor R = Anchor::viewRight;
constexpr Anchor M = Anchor::worldMiddle;
constexpr Anchor B = Anchor::viewBottom;
constexpr Anchor T = Anchor::worldTop;

} // namespace anchors
