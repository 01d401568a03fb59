#pragma once

#include <string>
#include <vector>

#include "shell/Settings.h"

// The text of "settings.txt", read as tolerantly as the best scores (TextLines):
//
//   quorvel-settings 1
//   fullscreen off
//   volume 70
//   muted off
//   palette tritanopia
//
// A setting whose line is missing or makes no sense (a palette of a name the engine has none of)
// keeps its default; when one appears twice,
// the later valid line wins. A later version may write settings this one does not know, each a
// keyword and words ("scale 2", "keys arrows"): they are kept as they are and written back.
class SettingsText {
public:
    static constexpr const char* header = "quorvel-settings 1";

    struct Reading {
        Settings settings;
        // Well-formed lines this version does not know, in file order, when the header is right.
        std::vector<std::string> otherLines;
        // The header, each known setting at most once with a valid value, nothing else but blank
        // lines and lines kept in otherLines.
        bool wellFormed = true;
        // When not well formed, the first thing found wrong, for the log.
        std::string problem;
    };

    static Reading parse(const std::string& text);
    static std::string format(const Settings& settings, const std::vector<std::string>& otherLines = {});
};
