#pragma once

#include <cstdint>
#include <vector>

namespace qv {

/// The 256 blends of one glyph colour over one tile colour, one per coverage, for the pairs of
/// colours the frames use: a glyph's pixel over its own tile is then one lookup rather than a blend.
/// Tables are kept from frame to frame; past a few hundred pairs all are dropped and built anew.
class BlendTables {
public:
    /// The table of ink over paper (pixels in the picture's byte order), built on first use; its
    /// entry 0 is the paper. Valid until a later call drops the tables kept.
    const std::uint32_t* table(std::uint32_t ink, std::uint32_t paper);
    /// Drops every table kept unless pairs more fit, so that the tables of the next pairs calls of
    /// table are valid together.
    void makeRoom(std::size_t pairs);

private:
    static constexpr std::size_t maxPairs = 256;
    /// Open addressing over twice the pairs kept, so that a search ends at an empty slot.
    static constexpr std::size_t slotCount = maxPairs * 2;

    struct Slot {
        std::uint64_t pair = 0;
        std::uint32_t table = 0;
        bool used = false;
    };

    void build(std::uint32_t ink, std::uint32_t paper);

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_tables;
};

} // namespace qv
