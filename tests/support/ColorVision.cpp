/*
 * Turns an sRGB colour into CIELAB as a given vision sees it, and measures the distance between
 * two such colours. seenBy undoes the gamma, applies the vision's matrix if it has one, and goes
 * through XYZ to Lab; difference does this for both colours and passes the results to ciede2000.
 * Nothing here keeps state between calls.
 */
#include "ColorVision.h"

#include <algorithm>
#include <cmath>

namespace qvtest {

namespace {

using Matrix = double[3][3];

constexpr double pi = 3.14159265358979323846;

// The rows of each vision matrix add up to 1 within rounding, so a grey stays the same grey under
// every simulation.
const Matrix protanopia = {
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
};
const Matrix deuteranopia = {
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
};
const Matrix tritanopia = {
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
};

// sRGB to the D65 XYZ of IEC 61966-2-1.
const Matrix rgbToXyz = {
    {0.4124564, 0.3575761, 0.1804375},
    {0.2126729, 0.7151522, 0.0721750},
    {0.0193339, 0.1191920, 0.9503041},
};
// These are the row sums of rgbToXyz, so white gives three ratios of 1 and lands on lightness 100
// with a and b at 0.
const double whiteXyz[3] = {0.95047, 1.0, 1.08883};

struct Triple {
    double v[3];
};

double toLinear(sf::Uint8 channel) {
    const double c = channel / 255.0;
    // Dark channels take the straight segment, the others the power curve: channel 10 is 0.0392
    // and gets divided, channel 11 is 0.0431 and gets raised.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Triple times(const Matrix& m, const Triple& t) {
    Triple out{};
    for (int row = 0; row < 3; ++row) {
        out.v[row] = m[row][0] * t.v[0] + m[row][1] * t.v[1] + m[row][2] * t.v[2];
    }
    return out;
}

const Matrix* simulation(ColorVision::Vision vision) {
    switch (vision) {
    case ColorVision::Vision::protanopia:
        return &protanopia;
    case ColorVision::Vision::deuteranopia:
        return &deuteranopia;
    case ColorVision::Vision::tritanopia:
        return &tritanopia;
    case ColorVision::Vision::normal:
        // Normal vision has no matrix; the null result tells seenBy to leave the colour as it is.
        break;
    }
    return nullptr;
}

double labCurve(double t) {
    constexpr double delta = 6.0 / 29.0;
    // The two pieces meet at (6/29)^3, where both give 6/29. Black gives 4/29, which the lightness
    // formula turns into exactly 116 * 4/29 - 16 = 0.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
}

double degrees(double radians) {
    return radians * 180.0 / pi;
}

double radians(double degrees) {
    return degrees * pi / 180.0;
}

// The hue angle in degrees, 0 to 360; 0 for a grey.
double hueOf(double a, double b) {
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double h = degrees(std::atan2(b, a));
    // atan2 answers in -180 to 180, so -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

double pow7Ratio(double chroma) {
    const double c7 = std::pow(chroma, 7.0);
    // Rises from 0 for a grey towards 1 for strong colours; chroma 25 gives the square root of one
    // half. The constant term keeps the divisor above zero.
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7.0)));
}

} // namespace

const char* ColorVision::nameOf(Vision vision) {
    switch (vision) {
    case Vision::normal:
        return "normal";
    case Vision::protanopia:
        return "protanopia";
    case Vision::deuteranopia:
        return "deuteranopia";
    case Vision::tritanopia:
        return "tritanopia";
    }
    return "?";
}

ColorVision::Lab ColorVision::seenBy(sf::Color color, Vision vision) {
    Triple rgb{{toLinear(color.r), toLinear(color.g), toLinear(color.b)}};
    if (const Matrix* const m = simulation(vision)) {
        rgb = times(*m, rgb);
        for (double& channel : rgb.v) {
            // A matrix can leave the 0 to 1 range: pure green under protanopia gets a red of
            // 1.052583, which is cut to 1.
            channel = std::clamp(channel, 0.0, 1.0);
        }
    }
    const Triple xyz = times(rgbToXyz, rgb);
    const double fx = labCurve(xyz.v[0] / whiteXyz[0]);
    const double fy = labCurve(xyz.v[1] / whiteXyz[1]);
    const double fz = labCurve(xyz.v[2] / whiteXyz[2]);
    return Lab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColorVision::ciede2000(const Lab& first, const Lab& second) {
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2.0;
    // The correction stretches the a axis by up to half for near-greys and fades out as chroma
    // grows. Chroma and hue are therefore computed again from the stretched values.
    const double g = 0.5 * (1.0 - pow7Ratio(meanChroma));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1 = std::hypot(a1, first.b);
    const double c2 = std::hypot(a2, second.b);
    const double h1 = hueOf(a1, first.b);
    const double h2 = hueOf(a2, second.b);
    const bool grey = c1 * c2 == 0.0;

    double dh = grey ? 0.0 : h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 the plain difference is -340, which
    // becomes 20.
    if (dh > 180.0) {
        dh -= 360.0;
    } else if (dh < -180.0) {
        dh += 360.0;
    }
    const double dL = second.lightness - first.lightness;
    const double dC = c2 - c1;
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

    const double meanL = (first.lightness + second.lightness) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    double meanH = h1 + h2;
    // The mean hue must also lie on the short arc: 350 and 10 give 0, not 180, and 300 and 20 give
    // 340. With a grey involved the plain sum stays, which is the other colour's hue because a
    // grey's is 0.
    if (!grey) {
        meanH = std::abs(h1 - h2) <= 180.0 ? meanH / 2.0
                : meanH < 360.0            ? (meanH + 360.0) / 2.0
                                           : (meanH - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
                     0.32 * std::cos(radians(3.0 * meanH + 6.0)) -
                     0.20 * std::cos(radians(4.0 * meanH - 63.0));
    const double rotation = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    // Couples the chroma and hue terms for blues; rotation peaks at 30 degrees for a mean hue of
    // 275 and dies away on both sides.
    const double rT = -2.0 * pow7Ratio(meanC) * std::sin(radians(2.0 * rotation));
    const double sL =
        1.0 + 0.015 * (meanL - 50.0) * (meanL - 50.0) / std::sqrt(20.0 + (meanL - 50.0) * (meanL - 50.0));
    const double sC = 1.0 + 0.045 * meanC;
    const double sH = 1.0 + 0.015 * meanC * t;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double ColorVision::difference(sf::Color first, sf::Color second, Vision vision) {
    return ciede2000(seenBy(first, vision), seenBy(second, vision));
}

} // namespace qvtest
