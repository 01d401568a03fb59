#include <qv/core/Saturating.h>

#include <climits>

namespace qv {

int Saturating::add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) {
        return INT_MAX;
    }
    if (sum < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(sum);
}

int Saturating::toInt(float value) {
    if (value != value) {
        return 0;
    }
    // Both ends are powers of two, so the comparisons are exact in float.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace qv
