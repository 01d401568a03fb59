#include <qv/resources/Music.h>

#include <qv/core/Constants.h>
#include <qv/core/LogManager.h>
#include <qv/resources/AudioDevice.h>

namespace qv {

Music::Music() = default;

int Music::loadMusic(const std::string& filename) {
    auto file = std::make_unique<RegularFileStream>();
    bool opened = false;
    if (!file->open(filename, maxMusicFileBytes)) {
        opened = false;
    } else if (AudioDevice::isAvailable()) {
        if (!m_stream) {
            m_stream = std::make_unique<sf::Music>();
        }
        opened = m_stream->openFromStream(*file);
    } else {
        sf::InputSoundFile check;
        opened = check.openFromStream(*file);
    }
    if (!opened) {
        LogManager& log = LogManager::getInstance();
        log.logMessage("Music::loadMusic(): Error! Failed to load music from file \"%s\"", filename.c_str());
        if (!file->getFailure().empty()) {
            log.logMessage("Music::loadMusic(): Error! \"%s\" %s.", filename.c_str(), file->getFailure().c_str());
        }
        return -1;
    }
    // A failed open has already let go of the previous file, a good one has replaced it.
    m_file = std::move(file);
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
