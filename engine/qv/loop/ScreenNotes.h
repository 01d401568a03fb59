#pragma once

#include <string>

namespace qv {

/// What the loop itself draws over the picture, whatever the game shows: the banner of a paused
/// game and a passing note (the volume just set, say). A note is drawn on tiles of the background
/// colour, so it reads clearly over the battlefield; the banner on a panel of its own that also
/// hides whatever lies between its lines (the reticle starts right there).
class ScreenNotes {
public:
    /// How long a note stays.
    static constexpr long long noteMs = 1500;
    /// The banner's first line while the game is paused.
    static constexpr const char* pausedText = "Paused";
    /// Every key that resumes, as the engine's pause keys are.
    static constexpr const char* resumeText = "P, Pause or Esc resumes";

    /// Replaces the note shown, if any, for durationMs from nowMs.
    void showNote(const std::string& text, long long nowMs, long long durationMs = noteMs);
    /// Takes the note away early when it is still the given text; another note stays its time.
    void clearNote(const std::string& text);
    /// The note shown at nowMs; empty once it has had its time.
    std::string noteAt(long long nowMs) const;

    /// Draws the banner when paused and the note while it lasts, centred in the view.
    void draw(bool paused, long long nowMs) const;

private:
    std::string m_note;
    long long m_noteUntil = 0;
};

} // namespace qv
