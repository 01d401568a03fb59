#pragma once

#include <string>
#include <vector>

// The text of "gameinfo.txt", read the way people and their editors write it: a UTF-8 byte-order
// mark, CRLF line ends, blank lines, spaces and tabs around and between the words, and a missing
// final newline are all fine.
//
//   quorvel-gameinfo 1
//   bestscore 1 120
//   bestscore 2 0
//   bestscore 3 0
//
// A later version may write lines this one does not know, each a keyword and numbers
// ("bestscore 4 40" for a fourth level, "unlocked 2"): they are kept as they are and written back.
class GameInfoText {
public:
    static constexpr int levelCount = 3;
    static constexpr const char* header = "quorvel-gameinfo 1";

    struct Reading {
        // Every valid "bestscore" line, wherever it stands; the higher score wins when a level
        // appears twice. Levels without one read 0.
        int bestScores[levelCount] = {};
        int validLines = 0;
        // Well-formed lines this version does not know, in file order, when the header is right.
        std::vector<std::string> otherLines;
        // The header, every level exactly once, and nothing else but blank lines.
        bool wellFormed = false;
        // When not well formed, the first thing found wrong, for the log.
        std::string problem;
    };

    static Reading parse(const std::string& text);
    static std::string format(const int (&bestScores)[levelCount], const std::vector<std::string>& otherLines = {});
};
