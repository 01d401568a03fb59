/*
 * Looks sounds up by label, starts or stops them, and then tells the observer. A cue whose sound
 * is not found is dropped before notify, so the observer hears only of sounds that were loaded.
 */
#include "kit/SoundCue.h"

#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sound.h>

SoundCue::Observer SoundCue::s_observer;

void SoundCue::play(const char* label) {
    if (label == nullptr) {
        return;
    }
    qv::Sound* const sound = qv::ResourceManager::getInstance().findSound(label);
    if (sound == nullptr) {
        return;
    }
    sound->play(false);
    notify(label, Action::play);
}

qv::Sound* SoundCue::startLoop(const char* label) {
    qv::Sound* const sound = qv::ResourceManager::getInstance().findSound(label);
    if (sound == nullptr) {
        return nullptr;
    }
    sound->play(true);
    notify(label, Action::loop);
    return sound;
}

void SoundCue::stop(qv::Sound* sound) {
    if (sound == nullptr) {
        return;
    }
    sound->stop();
    // The caller hands over only the sound, so the label comes from it.
    notify(sound->getLabel(), Action::stop);
}

void SoundCue::setObserver(Observer observer) {
    s_observer = std::move(observer);
}

void SoundCue::notify(const std::string& label, Action action) {
    // Calling an empty std::function would throw.
    if (s_observer) {
        s_observer(label, action);
    }
}
