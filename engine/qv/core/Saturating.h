#pragma once

namespace qv {

/// Whole-number arithmetic that stops at the ends of the 32-bit range instead of overflowing, for
/// values fed from outside the engine's control (scores sent by events, velocities set by the game).
class Saturating {
public:
    /// a + b, or the nearest end of the range when the sum lies beyond it.
    static int add(int a, int b);
    /// value truncated towards zero, or the nearest end of the range beyond it; 0 for NaN.
    static int toInt(float value);
};

} // namespace qv
