/*
 * Runs the menus around the levels as a small state machine: the current screen decides what a key
 * press does, what is drawn and when the title music plays. Key presses move the cursor or confirm
 * a row, confirming switches screens, and a level screen starts a run whose end comes back as an
 * event that settles the score and returns to the level list. Watching a replay borrows the level
 * screens, so that event is read differently while a viewer exists. Step events carry the delayed
 * work: freeing a finished viewer and retrying a pending save.
 */
#include "shell/GameController.h"

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/replay/ReplayFile.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "events/EventLevelHandled.h"
#include "kit/SoundCue.h"
#include "levels/Level.h"
#include "levels/LevelRun.h"
#include "replays/ReplayCheck.h"
#include "replays/ReplayKeeper.h"
#include "replays/ReplayViewer.h"

namespace {

// Rows count from 0, so this is also the upper limit of the cursor, as levelSelectBack is for the
// level list.
constexpr int mainMenuLastEntry = 2; // "Quit to Desktop"
constexpr int levelSelectBack = 3;   // "Back"
constexpr int otherKeysRuleLength = 24;
// The longest added line that stays whole on the 71 cells of the screen, a cell clear at each end.
constexpr std::size_t otherKeysLineLength = 69;
constexpr const char* menuSoundLabel = "power-up-get";
constexpr const char* titleMusicLabel = "tank-dat-beat";
// Indexed by the 0-based level, so callers check the range before reading a name.
constexpr const char* levelNames[GameInfo::levelCount] = {"Vietnam", "Russia",
                                                          "The United States of America"};

void drawText(int x, int y, const std::string& text, int alignment = qv::ALIGN_LEFT) {
    qv::GraphicsManager::getInstance().drawText(x, y, text, alignment, qv::BLACK);
}

} // namespace

GameController::GameController(const std::string& gameInfoFile) : m_gameInfo(gameInfoFile) {
    setTypeName(gameControllerType);
    setLocation(qv::ViewLocation::centerCenter);
    subscribe(qv::keyboardEventType);
    subscribe(levelHandledEventType);
    // A save that found another copy saving is retried on later steps rather than waited for.
    subscribe(qv::stepEventType);
    // A failed load does not stop the game: load() has already taken over the scores of the valid
    // lines and left 0 for the rest.
    if (m_gameInfo.load() != 0) {
        qv::LogManager::getInstance().logMessage(
            "GameController::GameController(): Failed to read game info from \"%s\"",
            m_gameInfo.getFileName().c_str());
    }
    // May be null, which is why each play and stop of the title music is guarded.
    m_titleMusic = qv::ResourceManager::getInstance().findMusic(titleMusicLabel);
    startTitleMusic();
}

GameController::~GameController() {
    m_gameInfo.saveBeforeExit();
}

bool GameController::watchBest(int level) {
    const std::string name = level >= 0 && level < GameInfo::levelCount ? levelNames[level] : "the level";
    // The keeper counts levels from 1, while level counts from 0 here. An empty path means there
    // is nothing to watch, and no file is read for it.
    const std::string path = m_replays != nullptr ? m_replays->bestRunOf(level + 1) : std::string();
    qv::Replay replay;
    // Having no path is turned into a refusal of its own, so that it shares the log line and the
    // note with a file that cannot be read.
    const qv::ReplayCodec::Result read =
        path.empty() ? qv::ReplayCodec::Result{qv::ReplayCodec::Refusal::notReplay, "no replays are kept"}
                     : qv::ReplayFile::read(path, replay, true);
    if (!read.ok()) {
        qv::LogManager::getInstance().logMessage("GameController::watchBest(): \"%s\" cannot be watched: %s.",
                                                 path.c_str(), read.reason.c_str());
        qv::GameManager::getInstance().showNote("No best run of " + name + " to watch", outcomeNoteMs);
        return false;
    }
    // The callback holds a bare pointer to this controller, which is sound because the controller
    // owns the viewer.
    m_viewer = std::make_unique<ReplayViewer>(replay, [this] { watchingOver(); });
    // The level's music and screen, as when it is played.
    const MenuScreen formerScreen = m_screen;
    qv::GameManager::getInstance().clearNote(m_outcomeNote);
    if (m_titleMusic != nullptr) {
        m_titleMusic->stop();
    }
    // Level 0 gives screen 3 and level 2 gives screen 5, so the level screens must stay
    // consecutive in the enum.
    m_screen = static_cast<MenuScreen>(playingLevelOne + level);
    // The screen and the music were changed before begin(), so a failure has to put both back and
    // drop the viewer; otherwise the menu would ignore keys on a level screen that shows nothing.
    if (!m_viewer->begin()) {
        m_viewer.reset();
        m_screen = formerScreen;
        startTitleMusic();
        qv::GameManager::getInstance().showNote("The best run of " + name + " cannot be watched", outcomeNoteMs);
        return false;
    }
    return true;
}

// Runs from the callback the viewer was given, so the viewer is read here but not freed. The note
// is only stored; handleLevelHandled() shows it once the level list returns.
void GameController::watchingOver() {
    const ReplayCheck::Result result = ReplayCheck::judge(m_viewer->getReplay(), m_viewer->getVerdict());
    m_outcomeNote = m_viewer->wasStopped() ? "Replay stopped" : "Replay: " + result.line;
    qv::LogManager::getInstance().logMessage("GameController::watchingOver(): %s.", m_outcomeNote.c_str());
}

bool GameController::isLevelUnlocked(int level) const {
    // The range is tested first, so an index outside the array is answered with false and not
    // read.
    return level >= 0 && level < GameInfo::levelCount && m_levelUnlocked[level];
}

// Returns 1 for the event types it handles and 0 for others. The type name is the only thing that
// makes the casts below valid, so each cast must stay under its own comparison.
int GameController::handleEvent(const qv::Event& event) {
    if (event.getTypeName() == qv::keyboardEventType) {
        handleKey(static_cast<const qv::EventKeyboard&>(event));
        return 1;
    }
    if (event.getTypeName() == qv::stepEventType) {
        // Freed in a step of its own, because the viewer's callback and the level's end event both
        // still need it.
        if (m_viewer != nullptr && m_viewer->isOver()) {
            m_viewer.reset();
        }
        // Costs next to nothing in the usual case, since it returns at once when no save is
        // pending.
        m_gameInfo.savePending();
        return 1;
    }
    if (event.getTypeName() == levelHandledEventType) {
        handleLevelHandled(static_cast<const EventLevelHandled&>(event));
        return 1;
    }
    return 0;
}

void GameController::handleKey(const qv::EventKeyboard& event) {
    // Only presses count: holding S must not scroll through the menu.
    if (event.getAction() != qv::KeyAction::pressed || isLevelScreen(m_screen)) {
        return;
    }
    switch (event.getKey()) {
    case qv::Key::enter:
        confirm();
        break;
    case qv::Key::s:
        // The index may run one past either end; moveCursor() clamps it, so the cursor stops at
        // the last row and does not wrap round.
        moveCursor(m_cursor + 1);
        break;
    case qv::Key::w:
        moveCursor(m_cursor - 1);
        break;
    case watchKey:
        // The cursor is compared with the "Back" row before it is used as an index: on row 3 it
        // would lie outside the three unlock flags.
        if (m_screen == levelSelect && m_cursor < levelSelectBack && m_levelUnlocked[m_cursor]) {
            watchBest(m_cursor);
        }
        break;
    default:
        break;
    }
}

void GameController::confirm() {
    switch (m_screen) {
    case mainMenu:
        if (m_cursor == mainMenuLastEntry) {
            qv::GameManager::getInstance().setGameOver(true);
        } else {
            // Row 0 becomes levelSelect (1) and row 1 becomes howToPlay (2), so the main menu's
            // rows must keep the order of the enum.
            switchScreen(static_cast<MenuScreen>(m_cursor + 1));
        }
        break;
    case levelSelect:
        // Rows 0 to 2 become screens 3 to 5, and row 3 leads back to the main menu.
        switchScreen(m_cursor == levelSelectBack ? mainMenu
                                                 : static_cast<MenuScreen>(playingLevelOne + m_cursor));
        break;
    case howToPlay:
        switchScreen(mainMenu);
        break;
    default:
        break;
    }
}

void GameController::moveCursor(int index) {
    int last = -1;
    if (m_screen == mainMenu) {
        last = mainMenuLastEntry;
    } else if (m_screen == levelSelect) {
        last = levelSelectBack;
    } else {
        return;
    }
    // On the main menu an index of 3 becomes 2 and an index of -1 becomes 0.
    m_cursor = index < 0 ? 0 : (index > last ? last : index);
}

void GameController::switchScreen(MenuScreen newScreen) {
    playMenuSound();
    // Both music tests compare the old screen with the new one, so they must come before m_screen
    // is overwritten. Moving between two menus passes neither, and the music plays on without
    // starting over.
    if (!isLevelScreen(m_screen) && isLevelScreen(newScreen) && m_titleMusic != nullptr) {
        m_titleMusic->stop();
    }
    if (isLevelScreen(m_screen) && !isLevelScreen(newScreen)) {
        startTitleMusic();
    }
    m_screen = newScreen;
    switch (newScreen) {
    case mainMenu:
    case levelSelect:
        // Menus differ in length, so a row kept from the former one could lie beyond the end of
        // this one.
        m_cursor = 0;
        break;
    case playingLevelOne:
    case playingLevelTwo:
    case playingLevelThree:
        // The last level's outcome belongs to the list, not over the next battlefield.
        qv::GameManager::getInstance().clearNote(m_outcomeNote);
        // LevelRun counts levels from 1: playingLevelThree gives 5 - 3 + 1 = 3. Each start draws
        // its own seed.
        LevelRun::start(newScreen - playingLevelOne + 1, LevelRun::drawSeed());
        break;
    case howToPlay:
        break;
    }
}

// Takes the end of a level, played or replayed, back to the level list. The viewer is tested
// first, since a replay also leaves m_screen on a level screen and would otherwise be scored as a
// played run.
void GameController::handleLevelHandled(const EventLevelHandled& event) {
    if (m_viewer != nullptr) {
        // A replay's end keeps no score; the list shows how the watching went.
        const int level = m_screen - playingLevelOne;
        // This is the text watchingOver() stored, so the viewer's callback has to run before this
        // event arrives.
        qv::GameManager::getInstance().showNote(m_outcomeNote, outcomeNoteMs);
        startTitleMusic();
        m_screen = levelSelect;
        // The cursor returns to the level just watched, whereas a played level puts it back on the
        // first row.
        m_cursor = level;
        return;
    }
    // An end reported while a menu is showing keeps no score and shows no note, but still leads to
    // the level list.
    if (isLevelScreen(m_screen)) {
        const int level = m_screen - playingLevelOne;
        bool newBest = false;
        if (event.isCompleted()) {
            // The last level has no successor, and without this test the write would land past the
            // end of the array.
            if (level + 1 < GameInfo::levelCount) {
                m_levelUnlocked[level + 1] = true;
            }
            newBest = keepBestScore(level, event.getScore());
        }
        // The run is marked only when its score has become the best, so the kept replay and the
        // stored score belong together.
        if (newBest && m_replays != nullptr) {
            m_replays->markBest(level + 1);
        }
        m_outcomeNote = describeOutcome(level, event.isCompleted(), event.getReachedScore(), newBest);
        qv::GameManager::getInstance().showNote(m_outcomeNote, outcomeNoteMs);
    }
    playMenuSound();
    // Asked before m_screen changes, so the title music starts only when a level was really left.
    if (isLevelScreen(m_screen)) {
        startTitleMusic();
    }
    m_screen = levelSelect;
    m_cursor = 0;
}

// Only a strictly higher score counts, so equalling the record changes nothing. True is returned
// even when the file could not be written, since the new best then stands in memory for this run;
// a pending save is no error and is retried on later steps.
bool GameController::keepBestScore(int level, int score) {
    if (score <= m_gameInfo.getBestScore(level)) {
        return false;
    }
    m_gameInfo.setBestScore(level, score);
    if (m_gameInfo.save() < 0) {
        qv::LogManager::getInstance().logMessage(
            "GameController::handleEvent(): Failed to write game info to \"%s\"",
            m_gameInfo.getFileName().c_str());
    }
    return true;
}

std::string GameController::describeOutcome(int level, bool won, int score, bool newBest) {
    const std::string name = level >= 0 && level < GameInfo::levelCount ? levelNames[level] : "The level";
    // For level 0, won with 120 points as a new best, the text is "Vietnam won, 120 points: a new
    // best!".
    std::string text = name + (won ? " won, " : " lost, ") + qv::toText(score) + " points";
    if (newBest) {
        text += ": a new best!";
    }
    return text;
}

void GameController::playMenuSound() const {
    SoundCue::play(menuSoundLabel);
}

void GameController::startTitleMusic() const {
    if (m_titleMusic != nullptr) {
        m_titleMusic->play(true);
    }
}

void GameController::draw() {
    // Positions are worked out from the centre of the current view, so the menus stay in the
    // middle wherever the view lies. Level screens draw nothing here.
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int cx = view.corner.x + view.width / 2;
    const int cy = view.corner.y + view.height / 2;
    switch (m_screen) {
    case mainMenu:
        drawMainMenu(cx, cy);
        break;
    case levelSelect:
        drawLevelSelect(cx, cy);
        break;
    case howToPlay:
        drawHowToPlay(cx, cy);
        break;
    default:
        break;
    }
}

void GameController::drawMainMenu(int cx, int cy) const {
    if (const qv::Sprite* title = qv::ResourceManager::getInstance().findSprite(titleImageLabel)) {
        qv::GraphicsManager::getInstance().drawSpriteFrame(cx, cy, title->frameAt(0), true);
    }
    drawText(cx - 5, cy - 4, "Level Select");
    drawText(cx - 5, cy - 2, "How To Play");
    drawText(cx - 5, cy, "Quit to Desktop");
    // Entries stand two rows apart, so cursor 2 gives cy - 4 + 4 = cy, the row of "Quit to
    // Desktop". Moving an entry means changing this formula too.
    drawText(cx - 7, cy - 4 + 2 * m_cursor, ">");
}

void GameController::drawLevelSelect(int cx, int cy) const {
    drawText(cx, cy - 5, "Level Select", qv::ALIGN_CENTER);
    for (int level = 0; level < GameInfo::levelCount; ++level) {
        drawLevelEntry(level, cx, cy - 3 + 3 * level);
    }
    drawText(cx - 5, cy + 6, "Back");
    // The same step of three rows that places the levels also reaches "Back": cursor 3 gives cy -
    // 3 + 9 = cy + 6.
    drawText(cx - 7, cy - 3 + 3 * m_cursor, ">");
}

void GameController::drawLevelEntry(int level, int cx, int row) const {
    if (m_levelUnlocked[level]) {
        drawText(cx - 5, row, levelNames[level]);
        drawText(cx - 5, row + 1, "highscore: " + qv::toText(m_gameInfo.getBestScore(level)));
    } else if (level > 0) {
        // A locked first level leaves both of its rows empty.
        drawText(cx - 5, row, "?????");
        drawText(cx - 5, row + 1, "highscore: 0");
    }
}

void GameController::drawHowToPlay(int cx, int cy) const {
    drawText(cx, cy - 5, "How To Play", qv::ALIGN_CENTER);
    drawText(cx, cy - 3, "WASD to move, mouse click to fire machinegun, space to fire cannon",
             qv::ALIGN_CENTER);
    drawText(cx - 5, cy - 1, "Back");
    // The marker is fixed because this screen has one entry; m_cursor plays no part in it.
    drawText(cx - 7, cy - 1, ">");
    // What players also need, under a heading and a rule of its own so that the lines above stay
    // as they are and read apart from these.
    drawText(cx, cy + 3, "More keys and hints", qv::ALIGN_CENTER);
    drawText(cx, cy + 4, std::string(otherKeysRuleLength, '-'), qv::ALIGN_CENTER);
    int row = cy + 6;
    for (std::string line : otherKeyLines(qv::KeyBindings::current())) {
        // A player who gave an action many keys still sees the line whole, its end cut.
        if (line.size() > otherKeysLineLength) {
            // Keeps 66 characters and adds three dots, which makes exactly 69.
            line = line.substr(0, otherKeysLineLength - 3) + "...";
        }
        drawText(cx, row, line, qv::ALIGN_CENTER);
        // A free row separates the lines, so the thirteen lines take rows cy + 6 to cy + 30; one
        // more line needs two more rows of view.
        row += 2;
    }
}

// Names of bound actions come from the given bindings, so the help follows a player's changes. The
// keys of the level list and of replays are spelled out instead, so changing watchKey means
// changing its line here as well.
std::vector<std::string> GameController::otherKeyLines(const qv::KeyBindings& keys) {
    using A = qv::PlayerAction;
    const auto named = [&keys](A action) { return keys.describe(action); };
    return {
        "Menus: " + named(A::driveUp) + " / " + named(A::driveDown) + " move the cursor, " + named(A::choose) +
            " chooses",
        "Drive: " + named(A::driveUp) + " / " + named(A::driveLeft) + " / " + named(A::driveDown) + " / " +
            named(A::driveRight),
        "The mouse aims the machine gun at the red +",
        named(A::giveUp) + " gives up the level; " + named(A::pause) + " pauses and resumes",
        named(A::mute) + " mutes; " + named(A::volumeDown) + ", " + named(A::volumeUp) + ": volume down, up",
        named(A::palette) + ": colour-blind palettes; " + named(A::fullscreen) + " or Alt+Enter: fullscreen",
        "Third boss: destroy its four power cells to drop its shield",
        "To quit: " + named(A::giveUp) + ", then Back, then Quit to Desktop",
        "Level list: R watches the best run of the level",
        "Replays: K pauses, N steps, comma and period set the speed",
        "J jumps 30 seconds ahead, Backspace stops watching",
        "Pads: sticks drive and aim, triggers fire, Start pauses",
        "Any key can be changed in keys.txt, beside settings.txt",
    };
}
