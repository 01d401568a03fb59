#pragma once

#include <functional>
#include <string>

namespace qv {
class Sound;
}

// Plays the battlefield's sounds by label. A machine without an audio device plays nothing, so
// an observer can be installed to see which cues the game asked for (the tests use it).
class SoundCue {
public:
    enum class Action { play, loop, stop };
    using Observer = std::function<void(const std::string& label, Action action)>;

    // Plays the sound labelled label once; nothing when label is null or no such sound is loaded.
    static void play(const char* label);
    // Starts the sound labelled label looping and returns it for stopping; null when not loaded.
    static qv::Sound* startLoop(const char* label);
    // Stops sound; nothing for null.
    static void stop(qv::Sound* sound);

    // Replaces the observer; an empty one removes it.
    static void setObserver(Observer observer);

private:
    static void notify(const std::string& label, Action action);

    static Observer s_observer;
};
