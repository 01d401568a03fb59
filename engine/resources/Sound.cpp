/*
 * Loads a sound file into memory and plays it through an SFML player. With an audio device,
 * loading fills the sample buffer and attaches the player to it; without one, the file is merely
 * decoded to check it, so a bad file is still reported. No player exists until a load with a
 * device has opened its file, and until then playing and stopping do nothing.
 */
#include "Sound.h"

#include <vector>

#include "AudioDevice.h"
#include "Constants.h"
#include "LogManager.h"
#include "RegularFileStream.h"

namespace qv {

namespace {

// What sf::SoundBuffer::loadFromStream accepts, checked without an audio device: a readable file
// with channels, a sample rate and every announced sample present.
bool isReadableSoundFile(sf::InputStream& stream) {
    sf::InputSoundFile file;
    if (!file.openFromStream(stream) || file.getChannelCount() == 0 || file.getSampleRate() == 0 ||
        file.getSampleCount() == 0) {
        return false;
    }
    std::vector<sf::Int16> samples(1024);
    sf::Uint64 remaining = file.getSampleCount();
    while (remaining > 0) {
        const sf::Uint64 read = file.read(samples.data(), samples.size());
        // Nothing read while samples are still due means the file is shorter than it announces.
        if (read == 0) {
            return false;
        }
        // The count is unsigned, so subtracting more than remains would wrap round and keep the
        // loop going.
        remaining -= read < remaining ? read : remaining;
    }
    return true;
}

} // namespace

Sound::Sound() = default;

Sound::~Sound() {
    // The player lets go of the samples before they are freed.
    if (m_player) {
        m_player->resetBuffer();
    }
}

int Sound::loadSound(const std::string& filename) {
    RegularFileStream file;
    bool loaded = false;
    if (!file.open(filename, maxSoundFileBytes)) {
        loaded = false;
    } else if (AudioDevice::isAvailable()) {
        // Buffer and player are made together once and reused by later loads.
        if (!m_samples) {
            m_samples = std::make_unique<sf::SoundBuffer>();
            m_player = std::make_unique<sf::Sound>();
        }
        loaded = m_samples->loadFromStream(file);
        if (loaded) {
            m_player->setBuffer(*m_samples);
        }
    } else {
        loaded = isReadableSoundFile(file);
    }
    if (!loaded) {
        LogManager& log = LogManager::getInstance();
        log.logMessage("Sound::loadSound(): Error! Failed to load sound from file \"%s\"", filename.c_str());
        if (!file.getFailure().empty()) {
            log.logMessage("Sound::loadSound(): Error! \"%s\" %s.", filename.c_str(), file.getFailure().c_str());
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

bool Sound::isPlaying() const {
    // A paused sound counts as not playing.
    return m_player && m_player->getStatus() == sf::SoundSource::Playing;
}

} // namespace qv
