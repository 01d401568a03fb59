#include <qv/resources/Sound.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <qv/core/Constants.h>
#include <qv/core/LogManager.h>
#include <qv/files/RegularFileStream.h>
#include <qv/resources/AudioDevice.h>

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
        if (read == 0) {
            return false;
        }
        remaining -= read < remaining ? read : remaining;
    }
    return true;
}

std::uint32_t littleEndian32(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A WAV file whose sample data claims more bytes than the file holds: the decoder would reserve
// memory for the claim (gigabytes for a few bytes of file) before finding out. Files of other
// kinds, and WAV files without such a lie, are left to the decoder. The stream is rewound.
bool wavClaimsMoreThanItHolds(RegularFileStream& file, std::string& reason) {
    const std::int64_t size = file.getSize();
    unsigned char header[12];
    bool lies = false;
    if (file.read(header, 12) == 12 && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0) {
        // A few chunks (format, lists, the samples) precede the data in any real file.
        constexpr int maxChunks = 64;
        std::int64_t position = 12;
        unsigned char chunk[8];
        for (int count = 0; count < maxChunks && file.seek(position) == position && file.read(chunk, 8) == 8; ++count) {
            const std::int64_t length = littleEndian32(chunk + 4);
            if (std::memcmp(chunk, "data", 4) == 0) {
                lies = position + 8 + length > size;
                reason = "claims " + std::to_string(length) + " bytes of samples but the file holds only " +
                         std::to_string(size) + " bytes";
                break;
            }
            position += 8 + length + (length & 1);
        }
    }
    file.seek(0);
    return lies;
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
    std::string lie;
    if (!file.open(filename, maxSoundFileBytes)) {
        loaded = false;
    } else if (wavClaimsMoreThanItHolds(file, lie)) {
        loaded = false;
    } else if (AudioDevice::isAvailable()) {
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
        const std::string& reason = lie.empty() ? file.getFailure() : lie;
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
