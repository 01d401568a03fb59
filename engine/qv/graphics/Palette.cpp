#include <qv/graphics/Palette.h>

#include <cstdint>
#include <utility>

#include <qv/resources/ColorCode.h>

namespace qv {

namespace {

// Plain bytes, constant-initialised: a palette may be asked for while other files' statics are still
// being built (a default Settings), before any colour object of this file would be.
using Colors = std::uint8_t[Palette::colorCount][3];

constexpr Colors standardColors = {
    {0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// Each palette changes as few colours as keeps every pair apart, so the game still looks itself.
// Without red-green vision, pure green on the yellow field all but vanishes: a blue-green stands out
// by its darkness and its blue. Deuteranopes also see magenta close to cyan, so it leans to violet.
constexpr Colors deuteranopiaColors = {
    {0, 0, 0},   {255, 0, 0},   {0, 160, 120}, {255, 255, 0},
    {0, 0, 255}, {200, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
constexpr Colors protanopiaColors = {
    {0, 0, 0},   {255, 0, 0},   {0, 160, 120}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// Without blue-yellow vision, the yellow field reads as a pale pink close to white: a deeper gold
// keeps white things (buildings, a hit power cell) apart from it.
constexpr Colors tritanopiaColors = {
    {0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 200, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// Clear to every kind of vision at once: a gold field, darker and deeper red, green, blue and violet
// on it, a lighter cyan.
constexpr Colors highContrastColors = {
    {0, 0, 0},   {200, 0, 0},   {0, 120, 80},  {255, 190, 0},
    {0, 0, 220}, {140, 0, 210}, {0, 220, 240}, {255, 255, 255},
};

} // namespace

Palette::Palette(std::string name, const std::uint8_t (&rgb)[colorCount][3]) : m_name(std::move(name)) {
    for (int code = 0; code < colorCount; ++code) {
        m_colors[code] = sf::Color(rgb[code][0], rgb[code][1], rgb[code][2]);
    }
}

const std::vector<Palette>& Palette::all() {
    static const std::vector<Palette> palettes = {
        Palette("standard", standardColors),          Palette("deuteranopia", deuteranopiaColors),
        Palette("protanopia", protanopiaColors),      Palette("tritanopia", tritanopiaColors),
        Palette("high-contrast", highContrastColors),
    };
    return palettes;
}

const Palette& Palette::standard() {
    return all().front();
}

const Palette* Palette::named(const std::string& name) {
    for (const Palette& palette : all()) {
        if (palette.getName() == name) {
            return &palette;
        }
    }
    return nullptr;
}

std::string Palette::listNames() {
    std::string names;
    for (const Palette& palette : all()) {
        names += (names.empty() ? "" : ", ") + palette.getName();
    }
    return names;
}

sf::Color Palette::colorOf(int code) const {
    return code >= BLACK && code <= WHITE ? m_colors[code] : m_colors[WHITE];
}

const Palette& Palette::next() const {
    const std::vector<Palette>& palettes = all();
    for (std::size_t i = 0; i + 1 < palettes.size(); ++i) {
        if (palettes[i].getName() == m_name) {
            return palettes[i + 1];
        }
    }
    return palettes.front();
}

} // namespace qv
