#include <qv/graphics/BlendTables.h>

#include <qv/graphics/PixelBlend.h>

namespace qv {

const std::uint32_t* BlendTables::table(std::uint32_t ink, std::uint32_t paper) {
    if (m_slots.empty() || m_tables.size() >= maxPairs * 256) {
        m_slots.assign(slotCount, Slot{});
        m_tables.clear();
    }
    const std::uint64_t pair = (static_cast<std::uint64_t>(ink) << 32) | paper;
    std::size_t index = static_cast<std::size_t>((pair * 0x9e3779b97f4a7c15ULL) >> 55) % slotCount;
    while (m_slots[index].used && m_slots[index].pair != pair) {
        index = (index + 1) % slotCount;
    }
    Slot& slot = m_slots[index];
    if (!slot.used) {
        slot = Slot{pair, static_cast<std::uint32_t>(m_tables.size()), true};
        build(ink, paper);
    }
    return &m_tables[slot.table];
}

void BlendTables::build(std::uint32_t ink, std::uint32_t paper) {
    const PixelBlend::Lanes source = PixelBlend::spread(ink);
    for (unsigned alpha = 0; alpha < 256; ++alpha) {
        m_tables.push_back(PixelBlend::over(paper, source, alpha));
    }
}

} // namespace qv
