// Sound files crafted to make the audio library reserve what they do not hold (gigabytes of
// samples, a second's buffer at four billion samples a second) or crash it. Each is loaded as a
// sound and as music by a copy of the test process that may not grow by more than a few hundred
// megabytes, and must be refused with its reason rather than take the memory, the time or the
// process with it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Audio/OutputSoundFile.hpp>

#include <qv/core/LogManager.h>
#include <qv/resources/AudioDevice.h>
#include <qv/resources/ResourceManager.h>

#include "LogLines.h"

namespace {

using Bytes = std::string;

Bytes littleEndian(std::uint64_t value, int bytes) {
    Bytes out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return out;
}

Bytes chunk(const char* id, const Bytes& payload, std::uint32_t claimedLength) {
    return Bytes(id, 4) + littleEndian(claimedLength, 4) + payload;
}
Bytes chunk(const char* id, const Bytes& payload) {
    return chunk(id, payload, static_cast<std::uint32_t>(payload.size()));
}

Bytes formatChunk(std::uint32_t channels, std::uint32_t rate) {
    return chunk("fmt ", littleEndian(1, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
                             littleEndian(rate * channels * 2, 4) + littleEndian(channels * 2, 2) +
                             littleEndian(16, 2));
}

Bytes wav(const Bytes& chunks) {
    return "RIFF" + littleEndian(4 + chunks.size(), 4) + "WAVE" + chunks;
}

// A hundred bytes of samples whose data chunk claims nearly 4 GB.
Bytes lyingData() {
    return chunk("data", Bytes(100, '\x10'), 0xFFFFFFF0u);
}

Bytes repeated(const Bytes& part, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A real file of the format, encoded by the audio library: a tenth of a second of a mono tone.
Bytes encoded(const std::string& extension) {
    const std::string path = "encoded." + extension;
    {
        sf::OutputSoundFile out;
        if (!out.openFromFile(path, 8000, 1)) {
            return "";
        }
        std::vector<sf::Int16> tone(800);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            tone[i] = (i % 20 < 10) ? 3000 : -3000;
        }
        out.write(tone.data(), tone.size());
    }
    return fileBytes(path);
}

// A FLAC stream whose header claims this many samples: the count is the low 36 bits of the
// eight bytes after the stream's marker, the block header and ten bytes of block sizes.
Bytes flacClaiming(std::uint64_t samples) {
    Bytes flac = encoded("flac");
    constexpr std::size_t at = 4 + 4 + 10;
    if (flac.size() < at + 8) {
        return flac;
    }
    std::uint64_t field = 0;
    for (int i = 0; i < 8; ++i) {
        field = (field << 8) | static_cast<unsigned char>(flac[at + i]);
    }
    field = (field & ~((std::uint64_t{1} << 36) - 1)) | samples;
    for (int i = 7; i >= 0; --i, field >>= 8) {
        flac[at + i] = static_cast<char>(field & 0xff);
    }
    return flac;
}

std::uint32_t oggChecksum(const Bytes& page) {
    std::uint32_t crc = 0;
    for (const char byte : page) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// An Ogg Vorbis stream whose last page says the stream ends at this sample: the decoder counts
// the stream's samples from it.
Bytes oggEndingAt(std::uint64_t granule) {
    Bytes ogg = encoded("ogg");
    const std::size_t last = ogg.rfind("OggS");
    if (last == Bytes::npos || ogg.size() < last + 27) {
        return ogg;
    }
    ogg.replace(last + 6, 8, littleEndian(granule, 8));
    ogg.replace(last + 22, 4, littleEndian(0, 4));
    ogg.replace(last + 22, 4, littleEndian(oggChecksum(ogg.substr(last)), 4));
    return ogg;
}

struct CraftedFile {
    const char* name;
    std::function<Bytes()> bytes;
    // What follows the file's name in the sound's reason line, and the music's; empty: music
    // takes the file (it streams what is there and ends early).
    std::string soundReason;
    std::string musicReason;
};

std::vector<CraftedFile> craftedFiles() {
    const std::string lie = "claims 4294967280 bytes of samples but the file holds only ";
    const std::string tooMany = "samples, more than the ";
    return {
        // The decoder does not pad an odd chunk: its samples' header is where it looks, not a byte on.
        {"odd-chunk-then-lying-data",
         [] { return wav(formatChunk(1, 8000) + chunk("LIST", "abc") + lyingData()); }, lie + "155 bytes",
         lie + "155 bytes"},
        {"seventy-empty-chunks-then-lying-data",
         [] { return wav(formatChunk(1, 8000) + repeated(chunk("junk", ""), 70) + lyingData()); },
         lie + "704 bytes", lie + "704 bytes"},
        // The decoder would divide by the size of a sample it has not read yet.
        {"samples-before-format", [] { return wav(chunk("data", Bytes(8, '\0')) + formatChunk(1, 8000)); },
         "has its samples before their format", "has its samples before their format"},
        {"endless-chunks",
         [] { return wav(repeated(chunk("junk", ""), 1100) + formatChunk(1, 8000) + lyingData()); },
         "has more than 1024 chunks before its samples", "has more than 1024 chunks before its samples"},
        {"short-format-chunk",
         [] {
             return wav(chunk("fmt ", littleEndian(1, 2) + littleEndian(1, 2)) +
                        chunk("data", Bytes(8, '\0')));
         },
         "has a format chunk of 4 bytes, fewer than 16", "has a format chunk of 4 bytes, fewer than 16"},
        {"no-channels", [] { return wav(formatChunk(0, 8000) + chunk("data", Bytes(8, '\0'))); },
         "has 0 channels, not 1 to 8", "has 0 channels, not 1 to 8"},
        // Music buffers a second of samples: sixteen gigabytes at this rate.
        {"four-billion-samples-a-second",
         [] { return wav(formatChunk(2, 4000000000u) + chunk("data", Bytes(8, '\0'))); },
         "plays 4000000000 samples a second, not 1 to 384000",
         "plays 4000000000 samples a second, not 1 to 384000"},
        // As many as the header can say: the library would reserve 128 GB for them.
        {"flac-claiming-2^36-samples", [] { return flacClaiming((std::uint64_t{1} << 36) - 1); },
         "claims 68719476735 " + tooMany + "33554432 it may have",
         "claims 68719476735 " + tooMany + "17179869184 it may have"},
        {"flac-claiming-more-than-it-holds", [] { return flacClaiming(100000); },
         "holds only 800 of the 100000 samples it claims", ""},
        {"ogg-ending-at-sample-2^40", [] { return oggEndingAt(std::uint64_t{1} << 40); },
         "claims 1099511627776 " + tooMany, "claims 1099511627776 " + tooMany},
    };
}

// What the process may map beyond what it has mapped now.
constexpr std::uint64_t memoryHeadroom = std::uint64_t{384} << 20;

std::uint64_t mappedBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmSize:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

class CheckedSoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qv::AudioDevice::isAvailable())
            << "no audio device, not even the silent one of ALSOFT_DRIVERS=null";
        qv::LogManager::getInstance().startUp();
        qv::LogManager::getInstance().setFlushEachLine(true);
        qv::ResourceManager::getInstance().startUp();
    }
    void TearDown() override {
        qv::ResourceManager::getInstance().shutDown();
        qv::LogManager::getInstance().shutDown();
    }

    static qv::ResourceManager& resources() { return qv::ResourceManager::getInstance(); }

    // Loads the file in a copy of this process under the memory limit: its exit code, 0 when
    // every loader refused it, or -1 when it died (out of memory, a crash) or took too long.
    static int loadUnderMemoryLimit(const std::string& path, bool musicRefuses) {
        const std::uint64_t limit = mappedBytes() + memoryHeadroom;
        const pid_t child = fork();
        if (child == 0) {
            const rlimit memory{limit, limit};
            setrlimit(RLIMIT_AS, &memory);
            const bool soundTaken = resources().loadSound(path, "crafted") == 0;
            // Music that loads would start a player in this copy: only refusals are tried.
            const bool musicTaken = musicRefuses && resources().loadMusic(path, "crafted") == 0;
            _exit(soundTaken || musicTaken ? 1 : 0);
        }
        for (int waited = 0; waited < 20000; waited += 20) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
};

TEST_F(CheckedSoundFileTest, CraftedFilesAreRefusedWithTheirReasonWithinAFewHundredMegabytes) {
    ASSERT_GT(mappedBytes(), 0u);
    for (const CraftedFile& crafted : craftedFiles()) {
        SCOPED_TRACE(crafted.name);
        const std::string path = std::string(crafted.name) + ".snd";
        const Bytes bytes = crafted.bytes();
        ASSERT_GT(bytes.size(), 12u) << "the audio library could not encode the file to alter";
        writeFile(path, bytes);
        const bool musicRefuses = !crafted.musicReason.empty();
        EXPECT_EQ(loadUnderMemoryLimit(path, musicRefuses), 0) << "loaded, or died trying";
        const std::string named = "Error! \"" + path + "\" ";
        EXPECT_TRUE(qvtest::LogLines::contains("Sound::loadSound(): " + named + crafted.soundReason));
        if (musicRefuses) {
            EXPECT_TRUE(qvtest::LogLines::contains("Music::loadMusic(): " + named + crafted.musicReason));
        }
    }
}

// The checks refuse lies, not formats: what the library encoded itself loads both ways.
TEST_F(CheckedSoundFileTest, HonestFilesOfEveryFormatLoadAsSoundAndMusic) {
    for (const char* extension : {"wav", "flac", "ogg"}) {
        SCOPED_TRACE(extension);
        const std::string path = std::string("honest.") + extension;
        writeFile(path, encoded(extension));
        EXPECT_EQ(resources().loadSound(path, path), 0);
        EXPECT_EQ(resources().loadMusic(path, path), 0);
    }
    EXPECT_EQ(qvtest::LogLines::messages(), std::vector<std::string>{});
}

} // namespace
