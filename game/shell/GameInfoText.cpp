#include "shell/GameInfoText.h"

#include <climits>
#include <sstream>
#include <vector>

namespace {

constexpr const char* byteOrderMark = "\xEF\xBB\xBF";
constexpr const char* scoreKeyword = "bestscore";

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Plain decimal digits, at most maxValue; -1 for anything else.
long long numberOf(const std::string& word, long long maxValue) {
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

// The 1-based level and score of a valid "bestscore" line; false for any other line.
bool readScoreLine(const std::vector<std::string>& words, int& level, int& score) {
    if (words.size() != 3 || words[0] != scoreKeyword) {
        return false;
    }
    const long long levelNumber = numberOf(words[1], GameInfoText::levelCount);
    const long long value = numberOf(words[2], INT_MAX);
    if (levelNumber < 1 || value < 0) {
        return false;
    }
    level = static_cast<int>(levelNumber);
    score = static_cast<int>(value);
    return true;
}

bool isKeyword(const std::string& word) {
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

// A keyword and numbers, as a later version writes them: a "bestscore" of a level beyond this
// version's, or another keyword.
bool isLaterVersionLine(const std::vector<std::string>& words) {
    if (words.size() < 2 || !isKeyword(words[0])) {
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (numberOf(words[i], INT_MAX) < 0) {
            return false;
        }
    }
    return words[0] != scoreKeyword || (words.size() == 3 && numberOf(words[1], INT_MAX) > GameInfoText::levelCount);
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

class Parser {
public:
    GameInfoText::Reading reading;

    void take(const std::string& line, int number) {
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) {
            return;
        }
        if (!m_sawContent) {
            m_sawContent = true;
            if (words == wordsOf(GameInfoText::header)) {
                m_headerFound = true;
                return;
            }
            complain("line " + std::to_string(number) + " is not the header \"" + GameInfoText::header + "\"");
        }
        int level = 0;
        int score = 0;
        if (m_headerFound && isLaterVersionLine(words)) {
            reading.otherLines.push_back(joined(words));
            return;
        }
        if (!readScoreLine(words, level, score)) {
            complain("line " + std::to_string(number) + " is not a \"bestscore\" line");
            return;
        }
        ++reading.validLines;
        int& best = reading.bestScores[level - 1];
        if (m_seen[level - 1]) {
            complain("level " + std::to_string(level) + " appears twice");
        }
        m_seen[level - 1] = true;
        best = score > best ? score : best;
    }

    void finish() {
        if (!m_headerFound) {
            complain(std::string("the header \"") + GameInfoText::header + "\" is missing");
        }
        for (int level = 0; level < GameInfoText::levelCount; ++level) {
            if (!m_seen[level]) {
                complain("level " + std::to_string(level + 1) + " is missing");
            }
        }
        reading.wellFormed = reading.problem.empty();
    }

private:
    void complain(const std::string& problem) {
        if (reading.problem.empty()) {
            reading.problem = problem;
        }
    }

    bool m_sawContent = false;
    bool m_headerFound = false;
    bool m_seen[GameInfoText::levelCount] = {};
};

} // namespace

GameInfoText::Reading GameInfoText::parse(const std::string& text) {
    std::string body = text;
    if (body.compare(0, 3, byteOrderMark) == 0) {
        body.erase(0, 3);
    }
    Parser parser;
    std::istringstream in(body);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // The carriage return of a CRLF end is white space to the word splitting.
        parser.take(line, ++number);
    }
    parser.finish();
    return parser.reading;
}

std::string GameInfoText::format(const int (&bestScores)[levelCount], const std::vector<std::string>& otherLines) {
    std::string text = std::string(header) + "\n";
    for (int level = 0; level < levelCount; ++level) {
        text += std::string(scoreKeyword) + " " + std::to_string(level + 1) + " " + std::to_string(bestScores[level]) +
                "\n";
    }
    for (const std::string& line : otherLines) {
        text += line + "\n";
    }
    return text;
}
