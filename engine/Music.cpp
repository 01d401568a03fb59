// Placeholder until audio lands.
#include "Music.h"

namespace qv {
Music::Music() = default;
int Music::loadMusic(const std::string&) {
    return -1;
}
void Music::play(bool) {}
void Music::stop() {}
} // namespace qv
