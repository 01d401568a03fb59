#pragma once

#include <cstdint>
#include <string>

namespace qv {

class Object;

/// Folds the world's state into one number, FNV-1a over bytes in the order given: stable across
/// platforms and sensitive to order, so two worlds with the same digest play on alike. The engine
/// adds what every object has; a game adds what its own objects keep beyond that.
class WorldDigest {
public:
    void add(std::uint32_t value);
    /// The text and a terminating zero, so that "ab","c" and "a","bc" differ.
    void add(const std::string& text);
    /// Type name, cell, and velocity in thousandths of a cell (truncated).
    void addObject(const Object& object);
    std::uint32_t value() const { return m_hash; }

private:
    void addByte(unsigned char byte);

    std::uint32_t m_hash = 2166136261u;
};

} // namespace qv
