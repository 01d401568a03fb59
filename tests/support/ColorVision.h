#pragma once

#include <SFML/Graphics/Color.hpp>

namespace qvtest {

// How different two screen colours look, to normal vision or to a dichromat's, as one number.
//
// A dichromat's view of a colour is simulated with the severity-1.0 matrices of Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision Deficiency" (IEEE TVCG,
// 2009), applied to linear sRGB and clipped to the gamut. Colours are compared in CIELAB (D65 white)
// by the CIEDE2000 colour difference (Sharma, Wu and Dalal, Color Research and Application, 2005):
// about 1 is the smallest difference one can see side by side, 20 and more an obvious one.
class ColorVision {
public:
    enum class Vision { normal, protanopia, deuteranopia, tritanopia };

    struct Lab {
        double lightness;
        double a;
        double b;
    };

    static const char* nameOf(Vision vision);
    // The colour as the vision sees it, in CIELAB.
    static Lab seenBy(sf::Color color, Vision vision);
    static double ciede2000(const Lab& first, const Lab& second);
    // CIEDE2000 between what the vision sees of the two colours.
    static double difference(sf::Color first, sf::Color second, Vision vision);
};

} // namespace qvtest
