#pragma once

#include <cstdint>

namespace qv {

/// A glyph's colour blended over a pixel with its coverage as alpha, rounded as the software
/// rasteriser's 8-bit blending rounds it. A pixel's four bytes are widened to 16-bit lanes of one
/// 64-bit word, so that one multiplication scales them all and no lane carries into the next
/// (255 * 255 fits in 16 bits); the byte order does not matter, as every lane is blended alike.
class PixelBlend {
public:
    using Lanes = std::uint64_t;

    static Lanes spread(std::uint32_t pixel) {
        Lanes lanes = pixel;
        lanes = (lanes | (lanes << 16)) & lowHalves;
        return (lanes | (lanes << 8)) & lowBytes;
    }

    static std::uint32_t gather(Lanes lanes) {
        lanes = (lanes | (lanes >> 8)) & lowHalves;
        return static_cast<std::uint32_t>(lanes | (lanes >> 16));
    }

    /// Source over destination; never above 255 in a lane, as the two products of a lane add up to
    /// at most 255 * alpha / 255 + 255 * (255 - alpha) / 255. An opaque alpha lane stays opaque.
    static std::uint32_t over(std::uint32_t destination, Lanes source, unsigned alpha) {
        return gather(products(source, alpha) + products(spread(destination), 255 - alpha));
    }

private:
    static constexpr Lanes lowBytes = 0x00ff00ff00ff00ffULL;
    static constexpr Lanes lowHalves = 0x0000ffff0000ffffULL;
    static constexpr Lanes roundingHalf = 0x0080008000800080ULL;

    /// x * y / 255 in every lane: (p + (p >> 8) + 128) >> 8 with p = x * y.
    static Lanes products(Lanes x, unsigned y) {
        const Lanes product = x * y;
        return ((product + ((product >> 8) & lowBytes) + roundingHalf) >> 8) & lowBytes;
    }
};

} // namespace qv
