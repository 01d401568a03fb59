#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvfuzz {

// The player's text files as the game keeps them: whatever a file held, the game writes back what
// it read (the values and the lines of a later version), and that must read again as the same,
// well formed, and write again as the same text. The problem found, empty when everything held.
std::string checkGameInfoText(const std::uint8_t* data, std::size_t size);
std::string checkSettingsText(const std::uint8_t* data, std::size_t size);

} // namespace qvfuzz
