#pragma once

#include <cstdint>

namespace qvtest {

// Every object's type, cell and motion in world order, and the tank's health and lives, folded
// into one number: two worlds with the same digest play on alike.
std::uint32_t worldDigest();

} // namespace qvtest
