/*
 * Cuts a text into lines, lines into words, and words into checked numbers and keywords, with no
 * state between calls. Splitting drops the byte-order mark and a carriage return at each line's
 * end; the word reader then skips spaces and tabs, so a blank line yields no words. Bad input is
 * answered with -1 or false.
 */
#include "shell/TextLines.h"

#include <sstream>

namespace {

constexpr const char* byteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::vector<std::string> TextLines::split(const std::string& text) {
    const std::size_t start = text.compare(0, 3, byteOrderMark) == 0 ? 3 : 0;
    std::vector<std::string> lines;
    std::istringstream in(text.substr(start));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TextLines::wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string TextLines::joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// Ten digits at most keep the sum far inside a long long, so it is compared with maxValue only at
// the end. Leading zeros count towards the ten. With a maxValue of 100, "70" gives 7, then 70;
// "101" gives -1.
long long TextLines::numberOf(const std::string& word, long long maxValue) {
    if (word.empty() || word.size() > 10) {
        return -1;
    }
    long long value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value <= maxValue ? value : -1;
}

bool TextLines::isKeyword(const std::string& word) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') {
        return false;
    }
    for (const char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
            return false;
        }
    }
    return true;
}
