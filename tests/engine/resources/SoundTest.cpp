/*
 * Checks loading, finding and playing of sounds and music through the resource manager. WAV files
 * are generated into the working directory, loaded under a label and looked up again; playing is
 * judged by isPlaying(), failures by the return code, the table counts and the exact log. Sounds
 * and music have separate tables, so most cases come in pairs. The managers are shared singletons
 * that the fixture starts and shuts down around each test, after making sure that an audio device
 * is there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <qv/core/LogManager.h>
#include <qv/resources/AudioDevice.h>
#include <qv/resources/Music.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sound.h>

#include "LogLines.h"

namespace {

using Lines = std::vector<std::string>;

// Writes the lowest byte first, whatever the byte order of the machine: 8000 in four bytes becomes
// 40 1F 00 00 in hexadecimal. The count must not exceed 4, as a shift by 32 bits or more is
// undefined.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A short 16-bit mono PCM tone; its header may claim other sample data than it holds.
void writeWav(const std::string& name, int sampleCount = 800, std::uint32_t claimedDataBytes = 0) {
    // The header takes 44 bytes and each sample two, so 50 samples make a file of 144 bytes.
    std::ofstream out(name, std::ios::binary);
    // A claim of 0 stands for an honest header, with the size worked out from the samples really
    // written.
    const std::uint32_t dataBytes =
        claimedDataBytes != 0 ? claimedDataBytes : static_cast<std::uint32_t>(sampleCount) * 2;
    out << "RIFF";
    // This size counts what follows the field: 36 more header bytes and the samples, 1636 for the
    // default tone. With a claim close to 4 GB the unsigned sum wraps round, which is well
    // defined.
    putLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);    // PCM
    putLittleEndian(out, 1, 2);    // mono
    putLittleEndian(out, 8000, 4); // samples per second
    // Bytes per second: 8000 samples of two bytes each.
    putLittleEndian(out, 16000, 4);
    // Bytes per sample over all channels, followed by the bits per sample. Both must agree with
    // the two bytes written for each sample below.
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out << "data";
    putLittleEndian(out, dataBytes, 4);
    for (int i = 0; i < sampleCount; ++i) {
        // A square wave: ten samples high, ten low, so 400 cycles a second at 8000 samples.
        // Converting -3000 to unsigned keeps its two's complement bits, whose low 16, F448 in
        // hexadecimal, are the sample wanted.
        putLittleEndian(out, (i % 20 < 10) ? 3000u : static_cast<std::uint32_t>(-3000), 2);
    }
}

// Samples of a tone that outlasts any test playing it.
constexpr int longToneSamples = 8000 * 30;

// A started log and resource manager, a good sound file "tone.wav" and a text file "notes.txt".
// The tests play into the audio library's silent device (tests/support/TestMain.cpp), so playing
// is observed where the sound goes.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion leaves SetUp() at once and GoogleTest skips the test body, so a
        // machine without a device gives this message instead of a string of odd playback
        // failures.
        ASSERT_TRUE(qv::AudioDevice::isAvailable())
            << "no audio device, not even the silent one of ALSOFT_DRIVERS=null";
        qv::LogManager::getInstance().startUp();
        qv::LogManager::getInstance().setFlushEachLine(true);
        qv::ResourceManager::getInstance().startUp();
        // The default 800 samples last a tenth of a second; tests that need a sound still playing
        // when they look write a longer file.
        writeWav("tone.wav");
        std::ofstream("notes.txt") << "not a sound\n";
    }

    void TearDown() override {
        qv::ResourceManager::getInstance().shutDown();
        qv::LogManager::getInstance().shutDown();
    }

    static qv::ResourceManager& resources() { return qv::ResourceManager::getInstance(); }
    static Lines log() { return qvtest::LogLines::messages(); }
};

TEST_F(SoundTest, LoadedSoundIsFoundByItsLabelAndPlays) {
    // Thirty seconds of tone, so a sound found silent was stopped and did not just run out.
    writeWav("long.wav", longToneSamples);
    ASSERT_EQ(resources().loadSound("long.wav", "beep"), 0);
    qv::Sound* const sound = resources().findSound("beep");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getLabel(), "beep");
    EXPECT_EQ(resources().findSound("Beep"), nullptr);
    EXPECT_FALSE(sound->isPlaying());
    sound->play();
    EXPECT_TRUE(sound->isPlaying());
    sound->stop();
    EXPECT_FALSE(sound->isPlaying());
    // Starting again after a stop, now looped, checks that a stopped sound can be reused and that
    // stop() ends a loop too.
    sound->play(true);
    EXPECT_TRUE(sound->isPlaying());
    sound->stop();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(log().empty());
}

// Played once, a short sound ends by itself; looped, it goes on until stopped.
TEST_F(SoundTest, ALoopOutlastsItsSoundAndAPlayOnceDoesNot) {
    ASSERT_EQ(resources().loadSound("tone.wav", "once"), 0);
    ASSERT_EQ(resources().loadSound("tone.wav", "looped"), 0);
    qv::Sound* const once = resources().findSound("once");
    qv::Sound* const looped = resources().findSound("looped");
    once->play();
    looped->play(true);
    // The tone lasts a tenth of a second.
    for (int waited = 0; waited < 5000 && once->isPlaying(); waited += 10) {
        // Polling every 10 milliseconds for up to about five seconds leaves a slow machine ample
        // time, while a normal run goes on as soon as the sound has ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->stop();
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(SoundTest, LoadedMusicIsFoundByItsLabelAndPlays) {
    writeWav("long.wav", longToneSamples);
    ASSERT_EQ(resources().loadMusic("long.wav", "theme"), 0);
    qv::Music* const music = resources().findMusic("theme");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(resources().findMusic("beep"), nullptr);
    music->play(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->isLoopOn());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    // stop() also clears the loop flag, and the plain play() that follows leaves it off, so
    // looping has to be asked for at each start.
    EXPECT_FALSE(music->isLoopOn());
    music->play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->isLoopOn());
    music->stop();
    EXPECT_TRUE(log().empty());
}

TEST_F(SoundTest, UnloadedSoundAndMusicPlayAsSilence) {
    // Nothing was loaded into these objects: play() has no effect, stop() is allowed, and neither
    // writes to the log.
    qv::Sound sound;
    sound.play(true);
    EXPECT_FALSE(sound.isPlaying());
    sound.stop();
    qv::Music music;
    music.play();
    EXPECT_FALSE(music.isPlaying());
    music.stop();
    EXPECT_TRUE(log().empty());
}

// One file that cannot be loaded, used for sounds and music alike. The last field has a default,
// so an entry may leave it out.
struct BadAudio {
    const char* name;
    std::string file;
    // Why the file itself was refused before the audio library saw it; empty when it was read.
    std::string reason;
    // What the audio library itself said of a file it read, which the log takes in as well.
    std::string libraryLine = "";
};

// The loader's lines: its failure, the reason the file was refused (if it was), the manager's line.
Lines failureLines(const std::string& loader, const std::string& kind, const std::string& manager,
                   const BadAudio& audio) {
    // Builds the log in the order in which it is written: the library speaks while it tries to
    // read, then the loader, then the manager. A missing file gives the failure, the reason and
    // the manager's line; a text file gives the library's line, the failure and the manager's
    // line.
    Lines lines;
    if (!audio.libraryLine.empty()) {
        lines.push_back(audio.libraryLine);
    }
    lines.push_back(loader + "(): Error! Failed to load " + kind + " from file \"" + audio.file + "\"");
    if (!audio.reason.empty()) {
        // The full stop is added here, so a reason is given without one.
        lines.push_back(loader + "(): Error! \"" + audio.file + "\" " + audio.reason + ".");
    }
    lines.push_back(manager + "(): Error! Unable to load from file \"" + audio.file + "\".");
    return lines;
}

class SoundFailureTest : public SoundTest, public ::testing::WithParamInterface<BadAudio> {};

// The loader and the manager each report the failure, and the table must stay empty.
TEST_P(SoundFailureTest, SoundThatCannotLoadIsReportedTwice) {
    EXPECT_EQ(resources().loadSound(GetParam().file, "broken"), -1);
    EXPECT_EQ(log(), failureLines("Sound::loadSound", "sound", "ResourceManager::loadSound", GetParam()));
    EXPECT_EQ(resources().getSoundCount(), 0);
    EXPECT_EQ(resources().findSound("broken"), nullptr);
}

TEST_P(SoundFailureTest, MusicThatCannotLoadIsReportedTwice) {
    EXPECT_EQ(resources().loadMusic(GetParam().file, "broken"), -1);
    EXPECT_EQ(log(), failureLines("Music::loadMusic", "music", "ResourceManager::loadMusic", GetParam()));
    EXPECT_EQ(resources().getMusicCount(), 0);
    EXPECT_EQ(resources().findMusic("broken"), nullptr);
}

// Three files run through both tests above, six cases in all. The text file exists and is
// readable, so the refusal comes from the audio library; "." exists as well but is a directory.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundFailureTest,
    ::testing::Values(BadAudio{"Missing", "sounds/no-such.wav", "does not exist"},
                      BadAudio{"NotAudio", "notes.txt", "",
                               "SFML: Failed to open sound file from stream (format not supported)"},
                      BadAudio{"Directory", ".", "is a directory, not a regular file"}),
    [](const ::testing::TestParamInfo<BadAudio>& info) { return std::string(info.param.name); });

// A 144-byte file claiming 4 GB of samples: with an audio device the decoder would reserve them all.
TEST_F(SoundTest, ASoundThatClaimsMoreSamplesThanItsFileHoldsIsRefusedBeforeDecoding) {
    // The claim of FFFFFFF0 in hexadecimal is the 4294967280 in the message, while the 144 bytes
    // are the size of the whole file, header included.
    writeWav("liar.wav", 50, 0xFFFFFFF0u);
    EXPECT_EQ(resources().loadSound("liar.wav", "liar"), -1);
    EXPECT_EQ(log(), failureLines("Sound::loadSound", "sound", "ResourceManager::loadSound",
                                  {"Liar", "liar.wav",
                                   "claims 4294967280 bytes of samples but the file holds only 144 bytes"}));
    EXPECT_EQ(resources().findSound("liar"), nullptr);
    // One honest byte short is a lie too.
    writeWav("short.wav", 50, 101);
    // Fifty samples fill 100 bytes, so a claim of 101 is the smallest excess.
    EXPECT_EQ(resources().loadSound("short.wav", "short"), -1);
}

TEST_F(SoundTest, GoodLoadTakesTheEntryAFailedOneTried) {
    ASSERT_EQ(resources().loadSound("notes.txt", "broken"), -1);
    ASSERT_EQ(resources().loadSound("tone.wav", "beep"), 0);
    // A count of 1 after one failure and one success shows that the failed load used up no entry.
    EXPECT_EQ(resources().getSoundCount(), 1);
    EXPECT_NE(resources().findSound("beep"), nullptr);
    EXPECT_EQ(resources().findSound("broken"), nullptr);
}

TEST_F(SoundTest, FirstLoadedUnderALabelWins) {
    // Replaces the 30-second file other tests write under this name with one of 1600 samples, a
    // fifth of a second.
    writeWav("long.wav", 1600);
    ASSERT_EQ(resources().loadSound("tone.wav", "twin"), 0);
    ASSERT_EQ(resources().loadSound("long.wav", "twin"), 0);
    ASSERT_EQ(resources().loadMusic("tone.wav", "twin"), 0);
    ASSERT_EQ(resources().loadMusic("long.wav", "twin"), 0);
    qv::Sound* const first = resources().findSound("twin");
    resources().loadSound("tone.wav", "other");
    // The address is compared, so loading another sound must neither move nor replace an entry
    // already handed out.
    EXPECT_EQ(resources().findSound("twin"), first);
    EXPECT_NE(resources().findSound("other"), first);
    EXPECT_NE(resources().findMusic("twin"), nullptr);
}

TEST_F(SoundTest, FullSoundTableRefusesTheNextSound) {
    for (int i = 0; i < qv::maxSounds; ++i) {
        ASSERT_EQ(resources().loadSound("tone.wav", "sound" + std::to_string(i)), 0);
    }
    EXPECT_EQ(resources().loadSound("tone.wav", "one too many"), -1);
    // A full table is reported by this single line; the loader's own messages do not appear.
    EXPECT_EQ(log(), Lines{"ResourceManager::loadSound(): Error! Sound array full."});
    EXPECT_EQ(resources().getSoundCount(), qv::maxSounds);
    EXPECT_EQ(resources().findSound("one too many"), nullptr);
    // The label holds the index of the last entry in a table of 128, so it changes with maxSounds.
    // Playing it shows that even with the table full the last sound gets its turn on the device.
    qv::Sound* const last = resources().findSound("sound127");
    ASSERT_NE(last, nullptr);
    last->play(true);
    EXPECT_TRUE(last->isPlaying());
    last->stop();
}

TEST_F(SoundTest, FullMusicTableRefusesTheNextMusic) {
    for (int i = 0; i < qv::maxMusic; ++i) {
        ASSERT_EQ(resources().loadMusic("tone.wav", "music" + std::to_string(i)), 0);
    }
    EXPECT_EQ(resources().loadMusic("tone.wav", "one too many"), -1);
    EXPECT_EQ(log(), Lines{"ResourceManager::loadMusic(): Error! Music array full."});
    EXPECT_EQ(resources().getMusicCount(), qv::maxMusic);
    // Lookups at both ends of the table; the label music127 exists only with room for at least 128
    // pieces.
    EXPECT_NE(resources().findMusic("music0"), nullptr);
    EXPECT_NE(resources().findMusic("music127"), nullptr);
}

// Sounds outlive a shut-down; a new start-up begins the tables again.
TEST_F(SoundTest, SoundsSurviveShutDownUntilTheNextStart) {
    ASSERT_EQ(resources().loadSound("tone.wav", "beep"), 0);
    resources().shutDown();
    // Unlike sprites, which a shut-down deletes, sounds can still be found here; it is the next
    // startUp() that empties the table.
    EXPECT_NE(resources().findSound("beep"), nullptr);
    resources().startUp();
    EXPECT_EQ(resources().getSoundCount(), 0);
    EXPECT_EQ(resources().findSound("beep"), nullptr);
}

} // namespace
