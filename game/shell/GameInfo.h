#pragma once

#include <string>

#include "shell/GameInfoText.h"

// The best score of each level, kept between runs in "gameinfo.txt" (format in GameInfoText).
// The player's only lasting data, so it is never lost:
// - reading keeps every valid score line even of a damaged file;
// - saving merges under a lock: the file is read again and the higher score of each level kept,
//   so two copies of the game in one folder never undo each other's records;
// - the new text replaces the file atomically (AtomicFile), so a crash leaves the old or the new;
// - before a file that could not be fully read is replaced, its bytes are kept beside it
//   ("gameinfo.txt.bad").
// Each outcome a player could ask about is written to the log.
class GameInfo {
public:
    static constexpr int levelCount = GameInfoText::levelCount;
    static constexpr const char* defaultFileName = "gameinfo.txt";
    // Far more than the file ever holds; a bigger file is not read.
    static constexpr long long maxFileBytes = 8192;
    // How long a save waits for another copy of the game to finish its own.
    static constexpr int lockTimeoutMs = 3000;

    explicit GameInfo(std::string fileName = defaultFileName);

    // 0 when the file was read whole or does not exist yet, -1 when it could not be read or is
    // damaged; the scores of its valid lines are kept either way, the rest are 0.
    int load();
    // 0 when the file now holds, for each level, the higher of this copy's and the file's score;
    // the current scores are then those. -1 when the old file is kept, unchanged.
    int save();

    // level is 0-based; out of range reads 0 and ignores writes.
    int getBestScore(int level) const;
    void setBestScore(int level, int score);
    const std::string& getFileName() const { return m_fileName; }

private:
    enum class FileState { missing, readable, damaged };
    struct FileContent {
        FileState state = FileState::missing;
        GameInfoText::Reading reading;
        // Whether bytes hold the whole file; a damaged file may have been unreadable.
        bool bytesRead = false;
        std::string bytes;
        std::string failure;
    };

    FileContent readFile() const;
    bool keepDamagedFile(const FileContent& file, std::string& failure) const;
    void removeStaleTemporaries() const;
    int failSave(const std::string& failure) const;
    std::string scoresText(const int (&scores)[levelCount]) const;

    std::string m_fileName;
    int m_bestScores[levelCount] = {};
};
