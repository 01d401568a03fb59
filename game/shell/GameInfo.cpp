/*
 * Holds the best scores in memory and merges them with the file at each save. Loading fills the
 * scores and the unknown lines, setting a score changes memory only, and saving gives PlayerFile a
 * callback that combines the file's present content with memory. finishSave() then logs the
 * outcome and takes the merged scores over once they are written. A save that stays pending is run
 * again from savePending() or, at the end, saveBeforeExit().
 */
#include "shell/GameInfo.h"

#include <cstdio>
#include <utility>

#include <qv/core/LogManager.h>

namespace {

qv::LogManager& logger() {
    return qv::LogManager::getInstance();
}

using Content = qv::PlayerFile::Content;
using State = qv::PlayerFile::State;

// Bytes of a file that failed part-way are parsed too, so the scores that did arrive count. A
// missing or refused file gives an empty reading: all scores 0 and not well formed.
GameInfoText::Reading readingOf(const Content& content) {
    return content.state == State::read || content.state == State::unreadable ? GameInfoText::parse(content.bytes)
                                                                              : GameInfoText::Reading{};
}

} // namespace

GameInfo::GameInfo(std::string fileName) : m_file(std::move(fileName), maxFileBytes) {}

std::string GameInfo::scoresText(const int (&scores)[levelCount]) const {
    std::string text;
    for (int level = 0; level < levelCount; ++level) {
        text += (level == 0 ? "" : ", ") + std::to_string(scores[level]);
    }
    return text;
}

int GameInfo::load() {
    const Content file = m_file.read();
    const GameInfoText::Reading reading = readingOf(file);
    // Copied before the state is judged, so valid lines are kept even when -1 is returned below.
    for (int level = 0; level < levelCount; ++level) {
        m_bestScores[level] = reading.bestScores[level];
    }
    m_otherLines = reading.otherLines;
    const char* const name = getFileName().c_str();
    if (file.state == State::missing) {
        logger().logMessage("GameInfo::load(): No \"%s\" yet: every best score starts at 0.", name);
        return 0;
    }
    if (file.state == State::refused) {
        logger().logMessage("GameInfo::load(): Error! \"%s\" %s: it is neither read nor replaced, and best scores "
                            "last only for this run.",
                            name, file.failure.c_str());
        return -1;
    }
    if (file.state == State::read && file.complete && reading.wellFormed) {
        logger().logMessage("GameInfo::load(): Best scores %s read from \"%s\".", scoresText(m_bestScores).c_str(),
                            name);
        return 0;
    }
    // When the read was cut short, the read failure is named, since faults in the text may only
    // follow from it.
    const std::string& problem = file.complete ? reading.problem : file.failure;
    logger().logMessage("GameInfo::load(): Error! \"%s\" %s; best scores %s kept from %d valid line(s); its bytes "
                        "will be kept beside it before the next save replaces it.",
                        name, problem.c_str(), scoresText(m_bestScores).c_str(), reading.validLines);
    return -1;
}

// The higher score of each level, the lines of a later version the file has now (or, when it has
// none any more, those it had), and whether what was read is damaged.
qv::PlayerFile::Update GameInfo::merged(const Content& current, int (&scores)[levelCount]) const {
    const GameInfoText::Reading reading = readingOf(current);
    for (int level = 0; level < levelCount; ++level) {
        // With 120, 0, 50 in memory and 100, 30, 50 in the file, the result is 120, 30, 50.
        const int theirs = reading.bestScores[level];
        scores[level] = theirs > m_bestScores[level] ? theirs : m_bestScores[level];
    }
    qv::PlayerFile::Update update;
    update.text = GameInfoText::format(scores, reading.otherLines.empty() ? m_otherLines : reading.otherLines);
    // A missing file also reads as not well formed, so it is excluded here; otherwise the first
    // save would report damage.
    if (current.state != State::missing && !reading.wellFormed) {
        update.damage = reading.problem;
    }
    return update;
}

int GameInfo::save() {
    int scores[levelCount] = {};
    // Taken before the save, so that a first pending outcome, which is logged, can be told from a
    // repeated one.
    const bool wasPending = m_file.isPending();
    const qv::PlayerFile::SaveReport report =
        m_file.save([&](const Content& current) { return merged(current, scores); });
    // Retried every step while another copy saves: the log says so once, not thirty times a second.
    if (report.outcome == qv::PlayerFile::Outcome::pending && wasPending) {
        return 1;
    }
    return finishSave(report, scores);
}

int GameInfo::savePending() {
    // The retry merges afresh, so a score set since the first attempt is included.
    return m_file.isPending() ? save() : 0;
}

int GameInfo::saveBeforeExit() {
    if (!m_file.isPending()) {
        return 0;
    }
    int scores[levelCount] = {};
    // Uses saveNow() where save() could leave the record pending again, as no later step will come
    // to retry it.
    return finishSave(m_file.saveNow([&](const Content& current) { return merged(current, scores); }), scores);
}

int GameInfo::finishSave(const qv::PlayerFile::SaveReport& report, const int (&scores)[levelCount]) {
    const char* const name = getFileName().c_str();
    if (report.outcome == qv::PlayerFile::Outcome::pending) {
        logger().logMessage("GameInfo::save(): %s: saving best scores %s to \"%s\" again later.",
                            report.failure.c_str(), scoresText(m_bestScores).c_str(), name);
        return 1;
    }
    if (report.outcome == qv::PlayerFile::Outcome::failed) {
        return failSave(report.failure);
    }
    // Still a success: the lack of the lock is logged and the merged scores are taken over as
    // usual.
    if (report.withoutLock) {
        logger().logMessage("GameInfo::save(): %s; \"%s\" was merged and replaced without the lock.",
                            report.lockProblem.c_str(), name);
    }
    if (!report.keptCopy.empty()) {
        logger().logMessage("GameInfo::save(): \"%s\" could not be read whole or was damaged; its bytes are kept in "
                            "\"%s\".",
                            name, report.keptCopy.c_str());
    }
    // Reached only after a completed save. After a pending or failed one the array may still hold
    // its initial zeros, and copying those would wipe the records in memory.
    for (int level = 0; level < levelCount; ++level) {
        m_bestScores[level] = scores[level];
    }
    logger().logMessage("GameInfo::save(): Best scores %s saved to \"%s\".", scoresText(scores).c_str(), name);
    return 0;
}

int GameInfo::failSave(const std::string& failure) {
    const char* const name = getFileName().c_str();
    // A negative result means the message did not reach the log, which makes the terminal line
    // below repeat even when it was shown before.
    const bool logged = logger().logMessage("GameInfo::save(): Error! Could not save \"%s\": %s; the previous file "
                                            "is kept and best scores are kept for this run.",
                                            name, failure.c_str()) >= 0;
    // The player's record is at stake: the terminal says so too, once, or each time the log cannot.
    if (!m_toldUnsaved || !logged) {
        std::fprintf(stderr, "quorvel: best scores cannot be saved to \"%s\": %s; they are kept until the game ends.\n",
                     name, failure.c_str());
        m_toldUnsaved = true;
    }
    return -1;
}

int GameInfo::getBestScore(int level) const {
    return level >= 0 && level < levelCount ? m_bestScores[level] : 0;
}

// Stores any score, even a lower one, so the caller compares first. Nothing reaches the file until
// save().
void GameInfo::setBestScore(int level, int score) {
    if (level >= 0 && level < levelCount) {
        m_bestScores[level] = score;
    }
}
