// Writes the game's sound effects and title music as WAV files into the directory given on
// the command line. Everything is synthesised from fixed seeds, so every build writes the
// same files.
#include "MarchingBeat.h"
#include "SoundEffects.h"
#include "WaveFile.h"

#include <cstdio>
#include <string>

namespace {

struct Recording {
    const char* fileName;
    qvtools::Signal (*make)();
};

qvtools::Signal marchingBeat() {
    return qvtools::MarchingBeat().render();
}

const Recording recordings[] = {
    {"gun-shot.wav", &qvtools::SoundEffects::gunShot},
    {"gun-impact.wav", &qvtools::SoundEffects::gunImpact},
    {"cannon-shot.wav", &qvtools::SoundEffects::cannonShot},
    {"chopper-props.wav", &qvtools::SoundEffects::chopperProps},
    {"power-up-get.wav", &qvtools::SoundEffects::powerUpGet},
    {"tank-dat-beat.wav", &marchingBeat},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    int failures = 0;
    for (const Recording& recording : recordings) {
        const std::string path = directory + "/" + recording.fileName;
        if (qvtools::WaveFile::write(path, recording.make()) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
