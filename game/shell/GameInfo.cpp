#include "shell/GameInfo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

constexpr const char* header = "quorvel-gameinfo 1";
constexpr const char* scoreKeyword = "bestscore";

bool isValidLevelNumber(int number) {
    return number >= 1 && number <= GameInfo::levelCount;
}

} // namespace

GameInfo::GameInfo(std::string fileName) : m_fileName(std::move(fileName)) {}

void GameInfo::resetToDefaults() {
    for (int& score : m_bestScores) {
        score = 0;
    }
}

int GameInfo::load() {
    resetToDefaults();
    std::error_code error;
    if (!std::filesystem::exists(m_fileName, error) && !error) {
        // A first run has no file yet: the defaults are the right answer, not a failure.
        return 0;
    }
    std::ifstream in(m_fileName);
    if (!in.is_open()) {
        return -1;
    }
    if (!parse(in)) {
        resetToDefaults();
        return -1;
    }
    return 0;
}

// Every level must appear exactly once with a non-negative score; anything else is malformed.
bool GameInfo::parse(std::istream& in) {
    std::string line;
    if (!std::getline(in, line) || line != header) {
        return false;
    }
    bool seen[levelCount] = {};
    int scores[levelCount] = {};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string keyword;
        int level = 0;
        long long score = -1;
        std::string rest;
        if (!(fields >> keyword >> level >> score) || (fields >> rest) || keyword != scoreKeyword ||
            !isValidLevelNumber(level) || score < 0 || score > 2147483647LL || seen[level - 1]) {
            return false;
        }
        seen[level - 1] = true;
        scores[level - 1] = static_cast<int>(score);
    }
    for (int i = 0; i < levelCount; ++i) {
        if (!seen[i]) {
            return false;
        }
        m_bestScores[i] = scores[i];
    }
    return true;
}

int GameInfo::save() const {
    const std::string temporary = m_fileName + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        return -1;
    }
    bool written = std::fprintf(out, "%s\n", header) > 0;
    for (int i = 0; i < levelCount && written; ++i) {
        written = std::fprintf(out, "%s %d %d\n", scoreKeyword, i + 1, m_bestScores[i]) > 0;
    }
    // A full disk often shows only when the buffer is flushed or the file closed.
    written = std::fflush(out) == 0 && written;
    written = std::fclose(out) == 0 && written;
    if (!written || std::rename(temporary.c_str(), m_fileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}

int GameInfo::getBestScore(int level) const {
    return level >= 0 && level < levelCount ? m_bestScores[level] : 0;
}

void GameInfo::setBestScore(int level, int score) {
    if (level >= 0 && level < levelCount) {
        m_bestScores[level] = score;
    }
}
