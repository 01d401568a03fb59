#include <qv/graphics/BlendTables.h>

#include <qv/graphics/PixelBlend.h>

namespace qv {

void BlendTables::makeRoom(std::size_t pairs) {
    if (m_slots.empty() || m_tables.size() + pairs * 256 > maxPairs * 256) {
        m_slots.assign(slotCount, Slot{});
        m_tables.clear();
        // Never moved once made, so that tables handed out stay where they are.
        m_tables.reserve(maxPairs * 256);
    }
}

const std::uint32_t* BlendTables::table(std::uint32_t ink, std::uint32_t paper) {
    const std::uint64_t pair = (static_cast<std::uint64_t>(ink) << 32) | paper;
    if (m_slots.empty()) {
        makeRoom(1);
    }
    std::size_t index = static_cast<std::size_t>((pair * 0x9e3779b97f4a7c15ULL) >> 55) % slotCount;
    while (m_slots[index].used && m_slots[index].pair != pair) {
        index = (index + 1) % slotCount;
    }
    if (m_slots[index].used) {
        return &m_tables[m_slots[index].table];
    }
    makeRoom(1);
    // A table that makeRoom dropped is searched for again, among none.
    index = static_cast<std::size_t>((pair * 0x9e3779b97f4a7c15ULL) >> 55) % slotCount;
    while (m_slots[index].used) {
        index = (index + 1) % slotCount;
    }
    m_slots[index] = Slot{pair, static_cast<std::uint32_t>(m_tables.size()), true};
    build(ink, paper);
    return &m_tables[m_slots[index].table];
}

void BlendTables::build(std::uint32_t ink, std::uint32_t paper) {
    const PixelBlend::Lanes source = PixelBlend::spread(ink);
    // No coverage leaves the paper as it is.
    m_tables.push_back(paper);
    for (unsigned alpha = 1; alpha < 256; ++alpha) {
        m_tables.push_back(PixelBlend::over(paper, source, alpha));
    }
}

} // namespace qv
