/*
 * Parses the input, formats the result, parses that text and formats once more, comparing the two
 * readings and the two texts. One template does this for both text formats, and a pointer to
 * member picks out the values to compare.
 */
#include "PlayerTextCheck.h"

#include <algorithm>
#include <iterator>

#include "shell/GameInfoText.h"
#include "shell/SettingsText.h"

namespace qvfuzz {

namespace {

bool same(const Settings& a, const Settings& b) {
    return a == b;
}

// Arrays taken by reference keep their length; a plain == would compare addresses instead of
// scores.
bool same(const int (&a)[GameInfoText::levelCount], const int (&b)[GameInfoText::levelCount]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// Text is GameInfoText or SettingsText; values the member of its reading that the game writes
// back with the lines of a later version.
template <typename Text, typename Values>
std::string checkWrittenBack(const std::uint8_t* data, std::size_t size, Values Text::Reading::*values) {
    // Whether this first reading is well formed is not checked: any bytes may come in, and only
    // what the game writes back has to be.
    const typename Text::Reading first = Text::parse(std::string(reinterpret_cast<const char*>(data), size));
    const std::string written = Text::format(first.*values, first.otherLines);
    const typename Text::Reading again = Text::parse(written);
    if (!again.wellFormed) {
        return "what the game writes back is not well formed: " + again.problem;
    }
    if (!same(first.*values, again.*values)) {
        return "the values change when written back and read again";
    }
    if (again.otherLines != first.otherLines) {
        return "the lines of a later version change when written back and read again";
    }
    // Compared with the first written text, not with the input, whose layout may differ.
    if (Text::format(again.*values, again.otherLines) != written) {
        return "the text written back changes when read and written again";
    }
    return "";
}

} // namespace

std::string checkGameInfoText(const std::uint8_t* data, std::size_t size) {
    return checkWrittenBack<GameInfoText>(data, size, &GameInfoText::Reading::bestScores);
}

std::string checkSettingsText(const std::uint8_t* data, std::size_t size) {
    return checkWrittenBack<SettingsText>(data, size, &SettingsText::Reading::settings);
}

} // namespace qvfuzz
