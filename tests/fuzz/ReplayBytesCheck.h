#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvfuzz {

// Decodes data as a .qvreplay file (ReplayCodec::decode), then again resealed: its body length
// and checksum made right for its size, so that mutated bodies get past the checksum and reach
// the frames. Either way a refused input must leave the replay empty and say why, and an accepted
// one must be what the encoder writes for it byte for byte (one encoding per replay), decode
// again to an equal replay and hold memory in proportion to the input's size. The problem found,
// empty when everything held.
std::string checkReplayBytes(const std::uint8_t* data, std::size_t size);

} // namespace qvfuzz
