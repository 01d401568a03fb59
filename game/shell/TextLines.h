#pragma once

#include <string>
#include <vector>

// The lines of a small text file of the player's, read the way people and their editors write
// it: a UTF-8 byte-order mark, CRLF line ends, blank lines, spaces and tabs around and between the
// words, and a missing final newline are all fine. The best scores and the settings read alike.
class TextLines {
public:
    // The lines without the byte-order mark and without their line ends.
    static std::vector<std::string> split(const std::string& text);
    // The words of one line; none for a blank line.
    static std::vector<std::string> wordsOf(const std::string& line);
    // The words with one space between them.
    static std::string joined(const std::vector<std::string>& words);
    // Plain decimal digits, at most maxValue; -1 for anything else.
    static long long numberOf(const std::string& word, long long maxValue);
    // A word that can name something in these files: a lower-case letter, then lower-case
    // letters, digits, '-' and '_'.
    static bool isKeyword(const std::string& word);
};
