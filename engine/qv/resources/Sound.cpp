/*
 * Decodes a whole sound file into 16-bit samples and plays them from memory. loadSound opens,
 * checks and decodes in one chain that stops at the first failure, then copies the samples into
 * the buffer the player uses. Buffer and player are created together, so testing m_player is
 * enough in the other methods.
 */
#include <qv/resources/Sound.h>

#include <cstdint>
#include <string>
#include <vector>

#include <qv/core/Constants.h>
#include <qv/core/LogManager.h>
#include <qv/files/RegularFileStream.h>
#include <qv/resources/AudioDevice.h>
#include <qv/resources/CheckedSoundFile.h>

namespace qv {

Sound::Sound() = default;

Sound::~Sound() {
    // The player lets go of the samples before they are freed.
    if (m_player) {
        m_player->resetBuffer();
    }
}

int Sound::loadSound(const std::string& filename) {
    RegularFileStream file;
    CheckedSoundFile decoded;
    std::vector<std::int16_t> samples;
    bool loaded =
        file.open(filename, maxSoundFileBytes) && decoded.open(file, maxSamples) && decoded.readAll(samples);
    // Without a device the load still succeeds: the decoded samples are dropped and m_player stays
    // null.
    if (loaded && AudioDevice::isAvailable()) {
        if (!m_samples) {
            m_samples = std::make_unique<sf::SoundBuffer>();
            m_player = std::make_unique<sf::Sound>();
        }
        loaded = m_samples->loadFromSamples(samples.data(), samples.size(), decoded.getChannelCount(),
                                            decoded.getSampleRate());
        if (loaded) {
            m_player->setBuffer(*m_samples);
        }
    }
    if (!loaded) {
        LogManager& log = LogManager::getInstance();
        log.logMessage("Sound::loadSound(): Error! Failed to load sound from file \"%s\"", filename.c_str());
        // The file's own failure is preferred, and the decoder's is used when the file reports
        // none.
        const std::string& reason = file.getFailure().empty() ? decoded.getFailure() : file.getFailure();
        if (!reason.empty()) {
            log.logMessage("Sound::loadSound(): Error! \"%s\" %s.", filename.c_str(), reason.c_str());
        }
        return -1;
    }
    return 0;
}

void Sound::play(bool loop) {
    if (m_player) {
        m_player->setLoop(loop);
        m_player->play();
    }
}

void Sound::stop() {
    if (m_player) {
        m_player->stop();
    }
}

void Sound::pause() {
    // Only a playing sound becomes paused, the state resume looks for, so a stopped sound is not
    // started by it.
    if (isPlaying()) {
        m_player->pause();
    }
}

void Sound::resume() {
    if (m_player && m_player->getStatus() == sf::SoundSource::Paused) {
        m_player->play();
    }
}

bool Sound::isPlaying() const {
    return m_player && m_player->getStatus() == sf::SoundSource::Playing;
}

} // namespace qv
