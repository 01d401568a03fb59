#include <qv/graphics/Palette.h>

#include <utility>

#include <qv/resources/ColorCode.h>

namespace qv {

namespace {

const sf::Color standardColors[Palette::colorCount] = {
    sf::Color::Black, sf::Color::Red,     sf::Color::Green, sf::Color::Yellow,
    sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,  sf::Color::White,
};

// Each palette changes as few colours as keeps every pair apart, so the game still looks itself.
// Without red-green vision, pure green on the yellow field all but vanishes: a blue-green stands out
// by its darkness and its blue. Deuteranopes also see magenta close to cyan, so it leans to violet.
const sf::Color deuteranopiaColors[Palette::colorCount] = {
    sf::Color::Black, sf::Color::Red,         sf::Color(0, 160, 120), sf::Color::Yellow,
    sf::Color::Blue,  sf::Color(200, 0, 255), sf::Color::Cyan,        sf::Color::White,
};
const sf::Color protanopiaColors[Palette::colorCount] = {
    sf::Color::Black, sf::Color::Red,     sf::Color(0, 160, 120), sf::Color::Yellow,
    sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,        sf::Color::White,
};
// Without blue-yellow vision, the yellow field reads as a pale pink close to white: a deeper gold
// keeps white things (buildings, a hit power cell) apart from it.
const sf::Color tritanopiaColors[Palette::colorCount] = {
    sf::Color::Black, sf::Color::Red,     sf::Color::Green, sf::Color(255, 200, 0),
    sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,  sf::Color::White,
};
// Clear to every kind of vision at once: a gold field, darker and deeper red, green, blue and violet
// on it, a lighter cyan.
const sf::Color highContrastColors[Palette::colorCount] = {
    sf::Color::Black,     sf::Color(200, 0, 0),   sf::Color(0, 120, 80),  sf::Color(255, 190, 0),
    sf::Color(0, 0, 220), sf::Color(140, 0, 210), sf::Color(0, 220, 240), sf::Color::White,
};

} // namespace

Palette::Palette(std::string name, const sf::Color (&colors)[colorCount]) : m_name(std::move(name)) {
    for (int code = 0; code < colorCount; ++code) {
        m_colors[code] = colors[code];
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
