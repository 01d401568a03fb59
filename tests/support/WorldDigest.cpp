#include "WorldDigest.h"

#include <string>

#include <qv/world/WorldManager.h>

#include "player/Tank.h"

namespace qvtest {

namespace {

class Digest {
public:
    void add(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            addByte(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    void add(const std::string& text) {
        for (const char c : text) {
            addByte(static_cast<unsigned char>(c));
        }
        addByte(0);
    }
    std::uint32_t value() const { return m_hash; }

private:
    // FNV-1a: order-sensitive and stable across platforms.
    void addByte(unsigned char byte) {
        m_hash ^= byte;
        m_hash *= 16777619u;
    }
    std::uint32_t m_hash = 2166136261u;
};

// Thousandths of value, truncated, in two's complement: a negative float converted straight to an
// unsigned type is undefined.
std::uint32_t milli(float value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 1000.0f));
}

} // namespace

std::uint32_t worldDigest() {
    Digest digest;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        digest.add(object->getTypeName());
        digest.add(static_cast<std::uint32_t>(object->getPosition().x));
        digest.add(static_cast<std::uint32_t>(object->getPosition().y));
        digest.add(milli(object->getVelocityX()));
        digest.add(milli(object->getVelocityY()));
        if (const Tank* const tank = dynamic_cast<const Tank*>(object)) {
            digest.add(static_cast<std::uint32_t>(tank->getHealth()));
            digest.add(static_cast<std::uint32_t>(tank->getLives()));
        }
    }
    return digest.value();
}

} // namespace qvtest
