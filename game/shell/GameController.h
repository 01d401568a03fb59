#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qv/loop/KeyBindings.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/ViewObject.h>

#include "shell/GameInfo.h"

namespace qv {
class EventKeyboard;
class Music;
} // namespace qv
class EventLevelHandled;
class ReplayKeeper;
class ReplayViewer;

// What the controller shows and how it reads keys.
enum MenuScreen : int {
    mainMenu = 0,
    levelSelect = 1,
    howToPlay = 2,
    playingLevelOne = 3,
    playingLevelTwo = 4,
    playingLevelThree = 5,
};

inline bool isLevelScreen(MenuScreen screen) {
    return screen >= playingLevelOne && screen <= playingLevelThree;
}

// The one object that lives for the whole run: the title screen and its menus, the level list
// with best scores, the help screen; it starts levels and takes their outcome back.
class GameController : public qv::ViewObject {
public:
    // Best scores are read from and saved to the given file.
    explicit GameController(const std::string& gameInfoFile = GameInfo::defaultFileName);
    // A record still waiting for another copy's save is saved before the game ends.
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    int handleEvent(const qv::Event& event) override;
    void draw() override;

    // Where the run that sets a level's best score is kept as its best; null for nowhere.
    void setReplayKeeper(ReplayKeeper* replays) { m_replays = replays; }

    void switchScreen(MenuScreen newScreen);
    // Sets the cursor, clamped to the current menu; other screens have no cursor.
    void moveCursor(int index);

    MenuScreen getScreen() const { return m_screen; }
    int getCursor() const { return m_cursor; }
    int getBestScore(int level) const { return m_gameInfo.getBestScore(level); }
    bool isLevelUnlocked(int level) const;
    // Whether a replay is being watched.
    bool isWatching() const { return m_viewer != nullptr; }
    // The level list's key that watches the best run of the level under the cursor.
    static constexpr qv::Key watchKey = qv::Key::r;
    // Watches the level's best run (level counts from 0); false, with a note, when there is none
    // or it cannot be read.
    bool watchBest(int level);

    // How long the level list tells how the last level ended.
    static constexpr long long outcomeNoteMs = 3000;
    // The words that tell how a level ended: its name, won or lost, the score it reached and, for
    // a win that beat the level's best, that it is a new best. level counts from 0.
    static std::string describeOutcome(int level, bool won, int score, bool newBest);
    // The help screen's lines beyond the battle's keys, naming the keys in force: the other keys,
    // mouse aim, the third boss's shield and how to quit, one line each.
    static std::vector<std::string> otherKeyLines(const qv::KeyBindings& keys);

private:
    void handleKey(const qv::EventKeyboard& event);
    void handleLevelHandled(const EventLevelHandled& event);
    // Keeps a better score of a won level; true when it was better.
    bool keepBestScore(int level, int score);
    void confirm();
    void playMenuSound() const;
    void startTitleMusic() const;
    void watchingOver();

    void drawMainMenu(int cx, int cy) const;
    void drawLevelSelect(int cx, int cy) const;
    void drawHowToPlay(int cx, int cy) const;
    void drawLevelEntry(int level, int cx, int row) const;

    qv::Music* m_titleMusic = nullptr;
    MenuScreen m_screen = mainMenu;
    int m_cursor = 0;
    GameInfo m_gameInfo;
    bool m_levelUnlocked[GameInfo::levelCount] = {true, true, true};
    // The outcome note still shown, taken away when the next level starts.
    std::string m_outcomeNote;
    ReplayKeeper* m_replays = nullptr;
    // The replay watched, kept until the step after it is over.
    std::unique_ptr<ReplayViewer> m_viewer;
};
