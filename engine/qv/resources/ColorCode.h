#pragma once

#include <string>

namespace qv {

/// The ten colours a cell can show. The digit of a code is how frames store it per cell.
enum ColorCode : int {
    BLACK = 0,
    RED = 1,
    GREEN = 2,
    YELLOW = 3,
    BLUE = 4,
    MAGENTA = 5,
    CYAN = 6,
    WHITE = 7,
    TRANSPARENT = 8,
    BACKGROUND = 9, ///< whatever the background colour is at the moment of drawing
};

/// Exact, case-sensitive colour name to code; any other text is TRANSPARENT.
ColorCode colorFromName(const std::string& name);
/// Whether name is exactly one of the colour names colorFromName knows.
bool isColorName(const std::string& name);
/// '0'..'9' for codes 0..9; '8' for codes outside 0..9.
char colorToDigit(int code);
/// '0'..'9' to codes 0..9; any other character is TRANSPARENT.
ColorCode digitToColor(char digit);

} // namespace qv
