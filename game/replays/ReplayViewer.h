#pragma once

#include <functional>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include <qv/loop/FramePacer.h>
#include <qv/loop/WindowInputSource.h>
#include <qv/replay/PlaybackPace.h>
#include <qv/replay/Replay.h>
#include <qv/replay/ReplayChecker.h>

#include "levels/LevelRun.h"

// Shows a replay in the window: the level starts from the replay's seed and hears only its input,
// through the engine's playback (ReplayChecker, which compares as it goes), while the viewer's own
// keys, read from the window beside it, set the pace (PlaybackPace): K pauses, N runs one step,
// comma and period slow down and speed up (a quarter to sixteen times), J jumps 30 seconds ahead,
// Backspace stops; the player's own comfort keys (mute, volume, palette, fullscreen, as keys.txt has
// them) work as ever, while the replay's own presses of them do nothing (Shortcuts::takeComfort and
// takeRecorded). The pace decides only how many steps a shown frame holds, so the run ends as it
// did whatever the keys. Stopped, or out of input, the level is given up at once so that the world
// is left as after any level; then the viewer is over and tells its owner.
//
//   ReplayViewer viewer(replay, [] { ... viewer.isOver() ... });
//   viewer.begin(); // then the game loop runs, the viewer pacing it
class ReplayViewer : public qv::FramePacer, public LevelRun::Listener {
public:
    static constexpr sf::Keyboard::Key pauseKey = sf::Keyboard::K;
    static constexpr sf::Keyboard::Key stepKey = sf::Keyboard::N;
    static constexpr sf::Keyboard::Key slowerKey = sf::Keyboard::Comma;
    static constexpr sf::Keyboard::Key fasterKey = sf::Keyboard::Period;
    static constexpr sf::Keyboard::Key jumpKey = sf::Keyboard::J;
    static constexpr sf::Keyboard::Key stopKey = sf::Keyboard::BackSpace;
    static constexpr int jumpSeconds = 30;
    // The keys in words, as the note that opens a replay and the help show them.
    static constexpr const char* keysText = "K pause, N step, comma/period speed, J +30 s, Backspace stops";

    // replay is copied; over is called once, on the game's thread, when the viewer is over.
    ReplayViewer(const qv::Replay& replay, std::function<void()> over);
    // Puts back whatever it replaced (input, listeners, the pace) if it is not over yet.
    ~ReplayViewer() override;
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Starts the replay's level and takes over the input and the loop's pace; false (nothing
    // changed) when this game has no such level.
    bool begin();
    // A key of the viewer's, as the window gives it; false for any other key, which is none of its
    // business.
    bool takeKey(sf::Keyboard::Key key);

    int stepsForFrame() override;
    void levelStarted(int level, std::uint32_t seed, int firstObjectId) override;
    void levelEnded(qv::ReplayOutcome outcome, int score) override;

    bool isOver() const { return m_isOver; }
    // Whether Backspace ended it before the run's end.
    bool wasStopped() const { return m_stopped; }
    // How the run went against the replay; meaningful once over and not stopped.
    const qv::ReplayChecker::Verdict& getVerdict() const { return m_verdict; }
    const qv::Replay& getReplay() const { return m_replay; }
    const qv::PlaybackPace& getPace() const { return m_pace; }

private:
    void readWindowKeys();
    // The checker's verdict, everything put back, the level ended if it still runs, the owner told.
    void conclude();
    void restore();
    void showPace();

    qv::Replay m_replay;
    qv::ReplayChecker m_checker;
    qv::PlaybackPace m_pace;
    qv::WindowInputSource m_window;
    std::function<void()> m_over;
    LevelRun::Listener* m_formerListener = nullptr;
    int m_firstObjectId = 0;
    bool m_begun = false;
    bool m_levelEnded = false;
    bool m_stopped = false;
    bool m_concluding = false;
    bool m_isOver = false;
    qv::ReplayChecker::Verdict m_verdict;
};
