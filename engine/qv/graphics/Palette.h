#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

namespace qv {

/// How the eight visible colour codes (BLACK to WHITE) look on screen. The graphics manager draws
/// through the palette in force (GraphicsManager::setPalette), so frames, sprite files and the
/// game's code name the same colours whichever palette the player chose; the palette only decides
/// the pixels, never what the world does.
///
/// The standard palette is the window library's pure colours. The others keep every pair of colours
/// a game on the grid tells things apart by (a yellow field with red foes and a blue player, green
/// power on the field...) clearly apart for a player with a colour vision deficiency: deuteranopia
/// and protanopia (red and green read alike), tritanopia (blue and yellow, yellow and white read
/// alike), and high contrast, clear for all three and for normal vision.
class Palette {
public:
    /// The visible codes a palette gives a colour, BLACK to WHITE.
    static constexpr int colorCount = 8;

    /// Every palette, the standard first; the order the palette key steps through.
    static const std::vector<Palette>& all();
    /// The pure colours, the default.
    static const Palette& standard();
    /// The palette of that name (exact, as all() names them), or null for none.
    static const Palette* named(const std::string& name);
    /// The names of all(), in order, separated by ", " (for help texts and log lines).
    static std::string listNames();

    /// One word: "standard", "deuteranopia", "protanopia", "tritanopia", "high-contrast".
    const std::string& getName() const { return m_name; }
    /// The colour of a code BLACK to WHITE; any other code (TRANSPARENT and BACKGROUND included) gives
    /// the palette's WHITE, which is how drawing shows codes outside the set.
    sf::Color colorOf(int code) const;
    /// The palette after this one in all(), the first after the last.
    const Palette& next() const;

private:
    Palette(std::string name, const std::uint8_t (&rgb)[colorCount][3]);

    std::string m_name;
    sf::Color m_colors[colorCount];
};

} // namespace qv
