#pragma once

#include <string>
#include <vector>

#include "kit/SoundCue.h"

namespace qvtest {

// A sound the game asked for, as the sound observer saw it.
struct Cue {
    std::string label;
    SoundCue::Action action;

    bool operator==(const Cue& other) const { return label == other.label && action == other.action; }
};

// Records every sound cue the game asks for while it lives (it is the sound observer meanwhile).
class SoundLog {
public:
    SoundLog();
    ~SoundLog();

    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // Labels of the sounds played once, in order.
    std::vector<std::string> played() const;
    int countOf(const Cue& cue) const;
    // Every cue, in the order asked for.
    const std::vector<Cue>& cues() const { return m_cues; }
    void clear() { m_cues.clear(); }

private:
    std::vector<Cue> m_cues;
};

} // namespace qvtest
