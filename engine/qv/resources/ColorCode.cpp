/*
 * Converts colours between names, codes and single digits, with TRANSPARENT standing in for input
 * that matches nothing. Both name lookups search the same table, so they agree on which names
 * exist.
 */
#include <qv/resources/ColorCode.h>

#include <algorithm>
#include <iterator>

namespace qv {

namespace {

struct NamedColor {
    const char* name;
    ColorCode code;
};

const NamedColor namedColors[] = {
    {"black", BLACK},
    {"red", RED},
    {"green", GREEN},
    {"yellow", YELLOW},
    {"blue", BLUE},
    {"magenta", MAGENTA},
    {"cyan", CYAN},
    {"white", WHITE},
    {"transparent", TRANSPARENT},
    {"background", BACKGROUND},
};

bool isColorCode(int code) {
    // Holds only while the codes are contiguous, with BLACK the lowest and BACKGROUND the highest.
    return code >= BLACK && code <= BACKGROUND;
}

} // namespace

ColorCode colorFromName(const std::string& name) {
    for (const NamedColor& color : namedColors) {
        if (name == color.name) {
            return color.code;
        }
    }
    return TRANSPARENT;
}

// Tells the name "transparent" from an unknown one, since colorFromName returns TRANSPARENT for
// both.
bool isColorName(const std::string& name) {
    return std::any_of(std::begin(namedColors), std::end(namedColors),
                       [&name](const NamedColor& color) { return name == color.name; });
}

char colorToDigit(int code) {
    // The call to itself goes one level deep, because TRANSPARENT is a valid code: 12 gives '8'.
    return isColorCode(code) ? static_cast<char>('0' + code) : colorToDigit(TRANSPARENT);
}

ColorCode digitToColor(char digit) {
    return digit >= '0' && digit <= '9' ? static_cast<ColorCode>(digit - '0') : TRANSPARENT;
}

} // namespace qv
