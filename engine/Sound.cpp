// Placeholder until audio lands.
#include "Sound.h"

namespace qv {
Sound::Sound() = default;
Sound::~Sound() = default;
int Sound::loadSound(const std::string&) {
    return -1;
}
void Sound::play(bool) {}
void Sound::stop() {}
} // namespace qv
