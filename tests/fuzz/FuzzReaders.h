#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvfuzz {

// A reader of untrusted bytes under fuzzing.
struct FuzzReader {
    // The folder of its inputs under tests/fuzz/ and the name of its fuzzer (NAME_fuzzer).
    const char* name;
    // Reads one input and checks what the reader made of it: the problem found, empty when every
    // property held. Never throws, whatever the bytes.
    std::string (*check)(const std::uint8_t* data, std::size_t size);
};

// Every fuzzed reader, for the fuzzers and for the test that replays their kept inputs.
class FuzzReaders {
public:
    static const std::vector<FuzzReader>& all();
    // Null for a name no reader has.
    static const FuzzReader* find(const std::string& name);
};

} // namespace qvfuzz
