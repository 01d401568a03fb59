#pragma once

#include <string>

// The best score of each level, kept between runs in a small text file:
//
//   quorvel-gameinfo 1
//   bestscore 1 120
//   bestscore 2 0
//   bestscore 3 0
//
// Saving writes a temporary file and renames it over the old one, so an interrupted save never
// leaves a damaged file behind.
class GameInfo {
public:
    static constexpr int levelCount = 3;
    static constexpr const char* defaultFileName = "gameinfo.txt";

    explicit GameInfo(std::string fileName = defaultFileName);

    // 0 when the file was read or does not exist (the defaults then stand), -1 when it could not be
    // read or is malformed; either way a failure leaves the defaults.
    int load();
    // 0 when the file now holds the current scores, -1 otherwise.
    int save() const;

    // level is 0-based; out of range reads 0 and ignores writes.
    int getBestScore(int level) const;
    void setBestScore(int level, int score);
    const std::string& getFileName() const { return m_fileName; }

private:
    void resetToDefaults();
    bool parse(std::istream& in);

    std::string m_fileName;
    int m_bestScores[levelCount] = {};
};
