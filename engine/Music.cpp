/*
 * Plays one music file through an sf::Music stream, which is created at the first load made while
 * an audio device is available. Without a device a load only tests that the file opens, and as
 * long as no stream exists play and stop change nothing but the loop flag.
 */
#include "Music.h"

#include "AudioDevice.h"
#include "LogManager.h"

namespace qv {

Music::Music() = default;

int Music::loadMusic(const std::string& filename) {
    bool opened = false;
    if (!AudioDevice::isLoadableFile(filename)) {
        opened = false;
    } else if (AudioDevice::isAvailable()) {
        if (!m_stream) {
            m_stream = std::make_unique<sf::Music>();
        }
        opened = m_stream->openFromFile(filename);
    } else {
        // The local reader closes the file again on return; only the result of opening it is kept.
        sf::InputSoundFile file;
        opened = file.openFromFile(filename);
    }
    if (!opened) {
        LogManager::getInstance().logMessage(
            "Music::loadMusic(): Error! Failed to load music from file \"%s\"", filename.c_str());
        return -1;
    }
    return 0;
}

void Music::play(bool loop) {
    m_loopOn = loop;
    if (m_stream) {
        m_stream->setLoop(loop);
        m_stream->play();
    }
}

void Music::stop() {
    m_loopOn = false;
    if (m_stream) {
        m_stream->stop();
    }
}

bool Music::isPlaying() const {
    return m_stream && m_stream->getStatus() == sf::SoundSource::Playing;
}

} // namespace qv
