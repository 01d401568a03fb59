#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The kept inputs of the fuzzed readers, as the tests that replay them read them.
class FuzzInputs {
public:
    static std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path);
    // The inputs in directory, sorted; a name starting with a dot (the file that keeps an empty
    // directory in git) is not an input.
    static std::vector<std::filesystem::path> filesIn(const std::filesystem::path& directory);
};
