/*
 * Plays recorded runs back in an engine without a window and turns the checker's verdict into a
 * line of text and an exit code. checkFiles goes through checkFile to checkReplay, which builds a
 * HeadlessEngine for that one replay and installs an EndToChecker as the level listener. The
 * listener brings the level's first object id to the digest, and its outcome and score to the
 * checker. The engine lives in singletons, so the clock, the headless mode and the listener are
 * reset after each check.
 */
#include "replays/ReplayCheck.h"

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/InstantClock.h>
#include <qv/replay/ReplayChecker.h>
#include <qv/replay/ReplayFile.h>

#include "levels/Level.h"
#include "levels/LevelRun.h"
#include "replays/GameDigest.h"
#include "shell/CommandLine.h"
#include "shell/GameConfiguration.h"

namespace {

// Hands the level's end to the checker.
class EndToChecker : public LevelRun::Listener {
public:
    explicit EndToChecker(qv::ReplayChecker& checker) : m_checker(checker) {}
    void levelStarted(int, std::uint32_t, int firstObjectId) override { m_firstObjectId = firstObjectId; }
    void levelEnded(qv::ReplayOutcome outcome, int score) override { m_checker.finish(outcome, score); }
    int firstObjectId() const { return m_firstObjectId; }

private:
    qv::ReplayChecker& m_checker;
    int m_firstObjectId = 0;
};

// The engine as the program starts it, without a window and without waiting; shut down after.
class HeadlessEngine {
public:
    // Headless mode and the clock are set before startUpGame, so that the start itself already
    // runs with both.
    explicit HeadlessEngine(const std::string& dataDirectory) {
        qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        m_wasHeadless = graphics.isHeadless();
        graphics.setHeadless(true);
        qv::GameManager::getInstance().setClock(&m_clock);
        m_started = startUpGame(dataDirectory) == 0;
    }
    // The engine is shut down while m_clock still exists; the clock is then unset, because the
    // game manager would otherwise keep a pointer to a destroyed member.
    ~HeadlessEngine() {
        qv::GameManager& game = qv::GameManager::getInstance();
        game.shutDown();
        game.setGameOver(false);
        game.setClock(nullptr);
        qv::GraphicsManager::getInstance().setHeadless(m_wasHeadless);
    }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;
    bool isStarted() const { return m_started; }

private:
    qv::InstantClock m_clock;
    bool m_wasHeadless = false;
    bool m_started = false;
};

std::string recorded(const qv::Replay& replay) {
    std::string line = "level " + std::to_string(replay.level) + ", " + std::to_string(replay.steps) +
                       " steps, " + qv::describe(replay.outcome) + ", score " + std::to_string(replay.score);
    // A replay from another version is still played; the note only helps to explain a result that
    // is out of sync.
    if (replay.gameVersion != CommandLine::version()) {
        line += " (recorded by version " + replay.gameVersion + ")";
    }
    return line;
}

ReplayCheck::Result refused(const std::string& why) {
    return ReplayCheck::Result{ReplayCheck::Verdict::refused, "refused: " + why};
}

} // namespace

ReplayCheck::Result ReplayCheck::checkFile(const std::string& path, const std::string& dataDirectory) {
    qv::Replay replay;
    const qv::ReplayCodec::Result read = qv::ReplayFile::read(path, replay);
    if (!read.ok()) {
        return refused(read.reason);
    }
    return checkReplay(replay, dataDirectory);
}

ReplayCheck::Result ReplayCheck::checkReplay(const qv::Replay& replay, const std::string& dataDirectory) {
    // Declared first and so destroyed last: the checker and the listener below are already gone
    // when the engine shuts down.
    HeadlessEngine engine(dataDirectory);
    if (!engine.isStarted()) {
        return refused("the game cannot start to play it: " +
                       qv::GameManager::getInstance().getStartFailure());
    }
    qv::ReplayChecker checker(replay);
    EndToChecker listener(checker);
    LevelRun::Listener* const former = LevelRun::getListener();
    LevelRun::setListener(&listener);
    // The id is read at each call, not captured now: it is 0 until levelStarted sets it.
    checker.begin([&listener] { return gameDigest(listener.firstObjectId()); });
    if (LevelRun::start(replay.level, replay.seed) == nullptr) {
        // The former listener goes back on both ways out, since this one is a local that ends with
        // the function.
        LevelRun::setListener(former);
        return refused("level " + std::to_string(replay.level) + " does not exist in this game");
    }
    const qv::ReplayChecker::Verdict verdict = checker.run();
    LevelRun::setListener(former);
    return judge(replay, verdict);
}

ReplayCheck::Result ReplayCheck::judge(const qv::Replay& replay, const qv::ReplayChecker::Verdict& verdict) {
    if (verdict.inSync) {
        return Result{Verdict::matched, recorded(replay) + ": matched"};
    }
    return Result{Verdict::outOfSync, recorded(replay) + ": out of sync at step " +
                                          std::to_string(verdict.firstDifferentStep) + " (" +
                                          verdict.difference + ")"};
}

int ReplayCheck::checkFiles(const std::vector<std::string>& paths, const std::string& dataDirectory,
                            std::ostream& out) {
    bool outOfSync = false;
    bool refusedOne = false;
    for (const std::string& path : paths) {
        const Result result = checkFile(path, dataDirectory);
        // The flush shows each result as soon as its file is done, which matters when a long list
        // is checked.
        out << path << ": " << result.line << std::endl;
        outOfSync = outOfSync || result.verdict == Verdict::outOfSync;
        refusedOne = refusedOne || result.verdict == Verdict::refused;
    }
    // A refusal outranks a difference: matched, out of sync and refused in one list give 2, and
    // without the refused one 1.
    return refusedOne ? 2 : (outOfSync ? 1 : 0);
}
