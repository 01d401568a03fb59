/*
 * Turns a float signal into a mono 16-bit WAV file in one forward pass: the sizes in the header
 * come from the sample count, so nothing is patched afterwards.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace qvtools {

namespace {

// Shifting takes the low byte first whatever the host's byte order: 0x1234 in 2 bytes goes out as
// 34 12.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

std::int16_t toPcm(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps full scale within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

} // namespace

int WaveFile::write(const std::string& path, const Signal& signal) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return -1;
    }
    const std::uint32_t rate = static_cast<std::uint32_t>(signal.getSampleRate());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.size() * 2);

    out.write("RIFF", 4);
    // The RIFF size excludes its own 8-byte prefix, so the 44 header bytes count as 36.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    putLittleEndian(out, 16, 4); // size of the format block
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4); // bytes per second
    putLittleEndian(out, 2, 2);        // bytes per frame
    putLittleEndian(out, 16, 2);       // bits per sample
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (const float sample : signal.getSamples()) {
        // Going through uint16_t keeps the two's complement bits, so -2 is written as fe ff.
        putLittleEndian(out, static_cast<std::uint16_t>(toPcm(sample)), 2);
    }
    return out.good() ? 0 : -1;
}

} // namespace qvtools
