/*
 * Turns the text of the scores file into a Reading and back. Parser sorts each line into a score,
 * a line to carry over or a complaint, and finish() adds what only the whole text can show, such
 * as a missing level. The text must therefore be read before finish() is called, and the reading
 * is well formed only when no problem was noted.
 */
#include "shell/GameInfoText.h"

#include <climits>
#include <vector>

#include "shell/HeaderedText.h"
#include "shell/TextLines.h"

namespace {

constexpr const char* scoreKeyword = "bestscore";

// The 1-based level and score of a valid "bestscore" line; false for any other line.
bool readScoreLine(const std::vector<std::string>& words, int& level, int& score) {
    if (words.size() != 3 || words[0] != scoreKeyword) {
        return false;
    }
    const long long levelNumber = TextLines::numberOf(words[1], GameInfoText::levelCount);
    const long long value = TextLines::numberOf(words[2], INT_MAX);
    // Levels start at 1, so level 0 is turned away, while a score of 0 is valid. The outputs are
    // set only when both numbers pass.
    if (levelNumber < 1 || value < 0) {
        return false;
    }
    level = static_cast<int>(levelNumber);
    score = static_cast<int>(value);
    return true;
}

// A keyword and numbers, as a later version writes them: a "bestscore" of a level beyond this
// version's, or another keyword.
bool isLaterVersionLine(const std::vector<std::string>& words) {
    if (words.size() < 2 || !TextLines::isKeyword(words[0])) {
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (TextLines::numberOf(words[i], INT_MAX) < 0) {
            return false;
        }
    }
    // "bestscore 4 40" passes because 4 is above the three known levels; "bestscore 2 10 5" does
    // not and is later reported as a bad line.
    return words[0] != scoreKeyword ||
           (words.size() == 3 && TextLines::numberOf(words[1], INT_MAX) > GameInfoText::levelCount);
}

class Parser : public HeaderedText {
public:
    GameInfoText::Reading reading;

    Parser() : HeaderedText(GameInfoText::header) {}

    void finish() {
        if (!headerFound()) {
            complain(std::string("the header \"") + GameInfoText::header + "\" is missing");
        }
        for (int level = 0; level < GameInfoText::levelCount; ++level) {
            if (!m_seen[level]) {
                complain("level " + std::to_string(level + 1) + " is missing");
            }
        }
        reading.problem = problem();
        reading.wellFormed = reading.problem.empty();
    }

private:
    void takeLine(const Words& words, const std::string& where) override {
        // Tested before the score line, since "bestscore 4 40" would otherwise be reported as
        // damage. Without the header nothing shows that the unknown line belongs here, so it falls
        // through to a complaint.
        if (headerFound() && isLaterVersionLine(words)) {
            reading.otherLines.push_back(TextLines::joined(words));
            return;
        }
        int level = 0;
        int score = 0;
        if (!readScoreLine(words, level, score)) {
            complain(where + " is not a \"bestscore\" line");
            return;
        }
        ++reading.validLines;
        int& best = reading.bestScores[level - 1];
        // A repeated level is a fault but loses no record: "bestscore 1 50" followed by "bestscore
        // 1 30" keeps 50, and both lines count as valid.
        if (m_seen[level - 1]) {
            complain("level " + std::to_string(level) + " appears twice");
        }
        m_seen[level - 1] = true;
        best = score > best ? score : best;
    }

    bool m_seen[GameInfoText::levelCount] = {};
};

} // namespace

GameInfoText::Reading GameInfoText::parse(const std::string& text) {
    Parser parser;
    parser.read(text);
    parser.finish();
    return parser.reading;
}

// Writes the header first and each level once, in order, which is what parse() needs to find the
// text well formed; the carried-over lines follow unchanged.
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
