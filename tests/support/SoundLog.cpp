/*
 * Collects sound cues by registering itself as the observer of SoundCue for as long as it lives.
 */
#include "SoundLog.h"

#include <algorithm>

namespace qvtest {

SoundLog::SoundLog() {
    // The callback holds this object's address, so the destructor must clear the observer before
    // m_cues goes.
    SoundCue::setObserver([this](const std::string& label, SoundCue::Action action) {
        m_cues.push_back({label, action});
    });
}

SoundLog::~SoundLog() {
    SoundCue::setObserver(nullptr);
}

std::vector<std::string> SoundLog::played() const {
    std::vector<std::string> labels;
    for (const Cue& cue : m_cues) {
        if (cue.action == SoundCue::Action::play) {
            labels.push_back(cue.label);
        }
    }
    return labels;
}

// Label and action must both match, so a sound's other actions are not counted as plays.
int SoundLog::countOf(const Cue& cue) const {
    return static_cast<int>(std::count(m_cues.begin(), m_cues.end(), cue));
}

} // namespace qvtest
