#pragma once

#include <functional>
#include <utility>

#include <qv/core/Manager.h>
#include <qv/loop/ScreenNotes.h>

namespace qv {

class Clock;
class FramePacer;

/// Starts and stops the other managers and runs the fixed-step game loop.
class GameManager : public Manager {
public:
    /// The one game manager, created on the first call and living until the program ends.
    static GameManager& getInstance();

    bool isValid(const std::string& eventType) const override;
    /// Starts log, resource, graphics, input and world managers, in that order; from then on SIGINT,
    /// SIGTERM and SIGHUP (unless ignored at start) end the game loop, and those that follow the
    /// first are absorbed until shutDown (see StopSignals). On failure getStartFailure says why.
    int startUp() override;
    /// Shuts world, input, graphics and resource managers down, then the log.
    void shutDown() override;

    /// The game loop: steps until the game-over flag is set at the end of a step, or until a stop
    /// signal arrives.
    void run();
    /// One iteration of the loop: input, step event, world update, drawing, present, sleep. Paused,
    /// only input, drawing (sprites hold their frames) and present: no step event, no update, and
    /// the step is not counted, so the world takes up exactly where it stopped.
    void step();
    /// One frame of run: as many steps as the pacer asks for, the picture of the last one shown and
    /// the others' left unshown (stepUnseen), or a still frame (showStill) when it asks for none.
    /// Without a pacer, one step.
    void runFrame();
    /// A step whose picture is not shown: input, step event, update and drawing as in step (what a
    /// step draws may move the world, so it is drawn all the same), but the drawing is dropped,
    /// nothing is presented and the loop does not sleep.
    void stepUnseen();
    /// A frame of the world standing still: no input is read, no step event sent, nothing updated;
    /// every object is drawn with its sprite holding its frame, then the notes, present and sleep.
    /// Not counted.
    void showStill();
    /// Whether sprites hold their frames as they are drawn: while paused and in a still frame.
    bool holdsSprites() const { return m_paused || m_showingStill; }

    /// What paces run (a replay watched faster or slower than played); null, the default, for one
    /// step a frame. Not owned.
    void setFramePacer(FramePacer* pacer) { m_pacer = pacer; }
    /// The pacer set, or null.
    FramePacer* getFramePacer() const { return m_pacer; }

    /// Whether the game may be paused now (a level runs); the menus have nothing to pause. Ending it
    /// also ends a pause.
    void setPausable(bool pausable);
    /// Whether the game may be paused now.
    bool isPausable() const { return m_pausable; }
    /// Ignored while not pausable. Playing sounds are held and go on with the game.
    void setPaused(bool paused);
    /// Whether the game is paused.
    bool isPaused() const { return m_paused; }

    /// A short note over the picture for a moment, on any screen ("Volume 70 %").
    void showNote(const std::string& text, long long durationMs = ScreenNotes::noteMs);
    /// Takes the note away early if it is still that text.
    void clearNote(const std::string& text) { m_notes.clearNote(text); }
    /// The note and the pause banner shown over the picture.
    const ScreenNotes& getNotes() const { return m_notes; }

    /// Ends run after the current step (true), or lets it go on (false).
    void setGameOver(bool gameOver = true) { m_gameOver = gameOver; }
    /// Whether run ends after the current step.
    bool isGameOver() const { return m_gameOver; }
    /// Steps counted so far; paused steps are not counted.
    int getStepCount() const { return m_stepCount; }
    /// The time one step is meant to take, in milliseconds.
    int getFrameTime() const { return m_frameTime; }
    /// How many milliseconds the last sleep overslept, taken off the next one; 0 when it did not.
    int getSleepAdjustment() const { return m_sleepAdjustment; }

    /// Called in every step the world moves, right after its update (a replay's digests are taken
    /// there); an empty function removes it. One listener at a time.
    void setWorldStepListener(std::function<void()> listener) { m_worldStepListener = std::move(listener); }
    /// The listener set (empty for none), for one who takes its place for a while to put it back.
    const std::function<void()>& getWorldStepListener() const { return m_worldStepListener; }

    /// The clock the loop reads and sleeps with; null restores the real one.
    void setClock(Clock* clock);
    /// The clock in use: the one set (not owned) or the real one.
    Clock& getClock() const { return *m_clock; }

private:
    GameManager();

    int startSubManagers();
    /// Ends the loop, as "Quit to Desktop" does, when a stop signal asked to stop.
    void stopOnSignal();
    /// Input, then the world's step unless paused; whether the step was paused.
    bool advance();
    /// Draws the world and the notes, presents and sleeps what is left of the frame from frameStart.
    void showFrame(bool paused, long long frameStart);

    bool m_gameOver = false;
    int m_frameTime = frameTimeMs;
    int m_stepCount = 0;
    int m_sleepAdjustment = 0;
    bool m_pausable = false;
    bool m_paused = false;
    bool m_showingStill = false;
    FramePacer* m_pacer = nullptr;
    ScreenNotes m_notes;
    Clock* m_clock;
    std::function<void()> m_worldStepListener;
};

} // namespace qv
