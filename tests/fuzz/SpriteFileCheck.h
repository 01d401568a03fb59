#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvfuzz {

// The file every input is written to before it is loaded, in the working directory.
constexpr const char* inputFileName = "fuzz-input-spr.txt";

// What became of one input.
struct SpriteFileOutcome {
    bool loaded = false;
    // Why the check failed; empty when it held.
    std::string problem;
};

// Writes data to inputFileName, loads it with ResourceManager::loadSprite and checks what the
// loader left behind: a loaded sprite must be whole (every frame of the declared size, with a
// colour digit for every cell), a refused one must leave no trace in the sprite table. The
// resource manager is emptied again afterwards. 0 when everything holds, -1 otherwise.
int checkSpriteFile(const std::uint8_t* data, std::size_t size, SpriteFileOutcome* outcome = nullptr);

} // namespace qvfuzz
