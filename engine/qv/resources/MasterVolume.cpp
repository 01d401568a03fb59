#include <qv/resources/MasterVolume.h>

#include <SFML/Audio/Listener.hpp>

namespace qv {

namespace {

int clampLevel(int level) {
    return level < 0 ? 0 : (level > MasterVolume::loudest ? MasterVolume::loudest : level);
}

} // namespace

MasterVolume::MasterVolume() = default;

void MasterVolume::louder() {
    m_level = clampLevel(m_level + step);
    m_muted = false;
    apply();
}

void MasterVolume::quieter() {
    m_level = clampLevel(m_level - step);
    m_muted = false;
    apply();
}

void MasterVolume::toggleMute() {
    m_muted = !m_muted;
    apply();
}

void MasterVolume::set(int level, bool muted) {
    const int clamped = clampLevel(level);
    m_level = (clamped + step / 2) / step * step;
    m_muted = muted;
    apply();
}

std::string MasterVolume::describe() const {
    return m_muted ? "Muted" : "Volume " + std::to_string(m_level) + " %";
}

void MasterVolume::apply() {
    // Without an audio device the listener only keeps the value, which is harmless and lets the
    // setting be read back.
    sf::Listener::setGlobalVolume(static_cast<float>(getEffectiveLevel()));
}

} // namespace qv
