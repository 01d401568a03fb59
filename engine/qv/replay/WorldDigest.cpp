#include <qv/replay/WorldDigest.h>

#include <qv/world/Object.h>

namespace qv {

namespace {

// Thousandths of value, truncated, in two's complement: a negative float converted straight to an
// unsigned type is undefined.
std::uint32_t milli(float value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 1000.0f));
}

} // namespace

void WorldDigest::add(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        addByte(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void WorldDigest::add(const std::string& text) {
    for (const char c : text) {
        addByte(static_cast<unsigned char>(c));
    }
    addByte(0);
}

void WorldDigest::addObject(const Object& object) {
    add(object.getTypeName());
    add(static_cast<std::uint32_t>(object.getPosition().x));
    add(static_cast<std::uint32_t>(object.getPosition().y));
    add(milli(object.getVelocityX()));
    add(milli(object.getVelocityY()));
}

void WorldDigest::addByte(unsigned char byte) {
    m_hash ^= byte;
    m_hash *= 16777619u;
}

} // namespace qv
