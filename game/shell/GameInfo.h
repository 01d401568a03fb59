#pragma once

#include <string>
#include <vector>

#include <qv/files/PlayerFile.h>

#include "shell/GameInfoText.h"

// The best score of each level, kept between runs in "gameinfo.txt" (format in GameInfoText).
// The player's only lasting data, so it is never lost. The file's trust, locking, merging, atomic
// replace and damaged copies are PlayerFile's; this class adds the scores:
// - reading keeps every valid score line even of a damaged or overlong file, and the lines a
//   later version wrote;
// - saving keeps, for each level, the higher of this copy's and the file's score, so two copies
//   of the game in one folder never undo each other's records;
// - a save that finds another copy saving is pending (savePending retries it, saveBeforeExit
//   makes sure of it), so the game loop never waits for the lock; the log says so once, not at
//   every retry;
// - a file or folder that is not the player's own is neither read nor written: the scores then
//   last for the run, and the player is told once.
// Each outcome a player could ask about is written to the log.
class GameInfo {
public:
    static constexpr int levelCount = GameInfoText::levelCount;
    static constexpr const char* defaultFileName = "gameinfo.txt";
    // Far more than the file ever holds; only the lines before it are read of a longer file.
    static constexpr long long maxFileBytes = 1 << 20;

    explicit GameInfo(std::string fileName = defaultFileName);

    // 0 when the file was read whole or does not exist yet, -1 when it could not be read, is
    // damaged or was refused; the scores of its valid lines are kept either way, the rest are 0.
    int load();
    // 0 when the file now holds, for each level, the higher of this copy's and the file's score;
    // the current scores are then those. 1 when another copy is saving: the save is pending.
    // -1 when the old file is kept, unchanged.
    int save();
    // Runs a pending save again; as save, 0 when nothing was pending.
    int savePending();
    // At the end of a run: a pending save is made now, waiting briefly for the lock or going
    // without it.
    int saveBeforeExit();
    bool isSavePending() const { return m_file.isPending(); }

    // level is 0-based; out of range reads 0 and ignores writes.
    int getBestScore(int level) const;
    void setBestScore(int level, int score);
    const std::string& getFileName() const { return m_file.getPath(); }

private:
    qv::PlayerFile::Update merged(const qv::PlayerFile::Content& current, int (&scores)[levelCount]) const;
    int finishSave(const qv::PlayerFile::SaveReport& report, const int (&scores)[levelCount]);
    int failSave(const std::string& failure);
    std::string scoresText(const int (&scores)[levelCount]) const;

    qv::PlayerFile m_file;
    int m_bestScores[levelCount] = {};
    // What a later version wrote, as last read; written back when the file no longer has it.
    std::vector<std::string> m_otherLines;
    bool m_toldUnsaved = false;
};
