// Checks the game's data files as the game uses them: every sprite loads through the real reader
// with the frames its class draws and a size that fits the levels' layouts, and every sound and
// the music load and are sane audio (audible, unclipped, seamless where they loop).
#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/Box.h>

#include "LogLines.h"
#include "shell/GameResources.h"

namespace {

// The game's screen: 71 x 61 cells, the view's corner at world column 29, row 0.
constexpr int viewLeft = 29;
constexpr int viewWidth = 71;
constexpr int viewHeight = 61;

// Messages of the sprite reader and the sound and music loaders all begin with their class.
bool isLoaderMessage(const std::string& message) {
    for (const char* prefix : {"ResourceManager::", "Sound::", "Music::", "Error!"}) {
        // The text may stand anywhere in the message, so something printed ahead of the class name
        // does not hide it.
        if (message.find(prefix) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Returns the messages themselves and not a count, so a comparison with an empty list prints the
// offending lines when it fails.
std::vector<std::string> loaderMessages() {
    std::vector<std::string> found;
    for (const std::string& message : qvtest::LogLines::messages()) {
        if (isLoaderMessage(message)) {
            found.push_back(message);
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Starts just the log and the resource manager, without a simulated game. Both are singletons, so
// shutting them down after each test keeps loaded resources from reaching the next one.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.startUp();
        // Flushing each line puts messages out at once; the tests look at the log while it is
        // still open.
        log.setFlushEachLine(true);
        resources.startUp();
    }
    void TearDown() override {
        // Shut down in reverse order of starting, so the log is still up while the resources are
        // released.
        resources.shutDown();
        log.shutDown();
    }

    // Takes the label first and the file second, the reverse of loadSprite; both are strings, so
    // the compiler would not notice a swap. It records failures without stopping, because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    const qv::Sprite& load(const std::string& label, const std::string& file) {
        EXPECT_EQ(resources.loadSprite(file, label), 0) << file;
        const qv::Sprite* sprite = resources.findSprite(label);
        if (sprite == nullptr) {
            ADD_FAILURE() << "no sprite " << label << " after loading " << file;
            // A reference has to be returned even when the sprite is missing. The static object
            // outlives the call, and the failure is already recorded, so the caller can carry on
            // without a null check.
            static const qv::Sprite none(0);
            return none;
        }
        return *sprite;
    }

    qv::LogManager& log = qv::LogManager::getInstance();
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
};

// ---------------------------------------------------------------------------------------------
// Frames each class relies on.

struct SpriteNeed {
    const char* label;
    const char* file;
    // A lower limit: a file may hold more frames than its class draws, but not fewer.
    int minFrames;
};

// gtest prints parameters with this, so a failure shows the label and not the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const SpriteNeed& need) {
    return out << need.label;
}

// Each row becomes its own instance of the SpriteFileTest tests, and SpriteSizeTest loads the
// whole table. The labels also serve as test names, so they must be unique and hold only letters,
// digits and underscores.
const SpriteNeed spriteNeeds[] = {
    {"playertank", "sprites/player-tank-spr.txt", 9}, // eight turret directions and the blink frame
    {"playergunshot", "sprites/player-gun-shot-spr.txt", 1},
    {"playercannonshot", "sprites/player-cannon-shot-spr.txt", 1},
    {"powerup", "sprites/power-up-spr.txt", 2}, // power-ups animate
    {"powerup1", "sprites/power-up1-spr.txt", 2},
    {"powerup2", "sprites/power-up2-spr.txt", 2},
    {"powerup3", "sprites/power-up3-spr.txt", 2},
    {"smallrock", "sprites/small-rock-spr.txt", 2}, // normal and hit flash
    {"mediumrock", "sprites/medium-rock-spr.txt", 2},
    {"largerock", "sprites/large-rock-spr.txt", 2},
    {"barbwire", "sprites/barb-wire-spr.txt", 1},
    {"tanktrap", "sprites/tank-trap-spr.txt", 1},
    {"dragontooth", "sprites/dragon-tooth-spr.txt", 1},
    {"smallbuilding", "sprites/small-building-spr.txt", 2},
    {"mediumbuilding", "sprites/medium-building-spr.txt", 2},
    {"largebuilding", "sprites/large-building-spr.txt", 2},
    {"smallexplosion", "sprites/small-explosion-spr.txt", 3}, // its frame count is its lifetime
    {"footsoldier", "sprites/foot-soldier-spr.txt", 2},
    {"rocketsoldier", "sprites/rocket-soldier-spr.txt", 4},
    {"helicopter", "sprites/helicopter-spr.txt", 4},
    {"bomber", "sprites/bomber-spr.txt", 2}, // animated
    {"enemytank", "sprites/enemy-tank-spr.txt", 1},
    {"jeep", "sprites/jeep-spr.txt", 5}, // four driving frames, then the hit frame
    {"enemygunshot", "sprites/enemy-gun-shot-spr.txt", 1},
    {"enemycannonshot", "sprites/enemy-cannon-shot-spr.txt", 1},
    {"enemyrocketshot", "sprites/enemy-rocket-shot-spr.txt", 1},
    {"enemybombshot", "sprites/enemy-bomb-shot-spr.txt", 3}, // fuse: frames x 10 steps
    {"landmine", "sprites/landmine-spr.txt", 2},             // blinks
    {"tuvane", "sprites/tuvane-spr.txt", 2},                 // hidden, exposed
    {"pellix", "sprites/pellix-spr.txt", 2},                 // unshielded, shielded
    {"borzan", "sprites/borzan-spr.txt", 4},                 // plates: both, left gone, right gone, none
    {"pellixpowercell", "sprites/pellix-power-cell-spr.txt", 2},
    {"mortar", "sprites/mortar-spr.txt", 3}, // unmanned, manned, firing
    {"titlescreenimage", "sprites/title-screen-spr.txt", 1},
};

class SpriteFileTest : public GameDataTest, public ::testing::WithParamInterface<SpriteNeed> {};

TEST_P(SpriteFileTest, LoadsCleanlyWithTheFramesItsClassDraws) {
    const SpriteNeed need = GetParam();
    const qv::Sprite& sprite = load(need.label, need.file);

    EXPECT_GE(sprite.getFrameCount(), need.minFrames);
    EXPECT_GT(sprite.getWidth(), 0);
    EXPECT_GT(sprite.getHeight(), 0);
    // Each frame is stored as three parallel strings with one character per cell. A sprite 5 wide
    // and 3 high needs 15 glyphs, 15 foreground digits and 15 background digits; with a shorter
    // string, the same cell number would no longer be valid in all three.
    const std::size_t cells = static_cast<std::size_t>(sprite.getWidth() * sprite.getHeight());
    for (int index = 0; index < sprite.getFrameCount(); ++index) {
        const qv::Frame& frame = sprite.frameAt(index);
        SCOPED_TRACE("frame " + std::to_string(index));
        EXPECT_EQ(frame.getWidth(), sprite.getWidth());
        EXPECT_EQ(frame.getHeight(), sprite.getHeight());
        EXPECT_EQ(frame.getCharacters().size(), cells);
        EXPECT_EQ(frame.getForegroundDigits().size(), cells);
        EXPECT_EQ(frame.getBackgroundDigits().size(), cells);
    }
    // Catches a complaint that the reader logged even though the load returned 0.
    EXPECT_EQ(loaderMessages(), std::vector<std::string>{});
}

// The game's background is yellow: a yellow or background-coloured glyph or tile would not show.
TEST_P(SpriteFileTest, DrawsNothingInTheBackgroundColour) {
    const SpriteNeed need = GetParam();
    const qv::Sprite& sprite = load(need.label, need.file);
    for (int index = 0; index < sprite.getFrameCount(); ++index) {
        const qv::Frame& frame = sprite.frameAt(index);
        for (std::size_t cell = 0; cell < frame.getCharacters().size(); ++cell) {
            const char glyph = frame.getCharacters()[cell];
            const char foreground = frame.getForegroundDigits()[cell];
            const char background = frame.getBackgroundDigits()[cell];
            const std::string where = "frame " + std::to_string(index) + ", cell " + std::to_string(cell);
            // A space draws no glyph, so its foreground digit does not matter. The background tile
            // shows behind a space too, which is why that check stands outside the condition.
            if (glyph != ' ') {
                EXPECT_TRUE(foreground != '3' && foreground != '9') << where;
            }
            EXPECT_TRUE(background != '3' && background != '9') << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameSprites, SpriteFileTest, ::testing::ValuesIn(spriteNeeds),
                         [](const ::testing::TestParamInfo<SpriteNeed>& info) { return info.param.label; });

TEST_F(GameDataTest, TheGameLoadsAllItsResourcesWithOnlySuccessLines) {
    loadResources();

    const std::vector<std::string> messages = qvtest::LogLines::messages();
    int successes = 0;
    for (const std::string& message : messages) {
        // Searching backwards from position 0 makes this a test of how the message starts.
        if (message.rfind("Successfully loaded ", 0) == 0) {
            ++successes;
        }
    }
    // Comparing with the game's own total catches a resource that was passed over without a
    // complaint. On failure the whole log is printed, so the one that is absent can be found.
    EXPECT_EQ(successes, gameResourceCount) << joined(messages);
    EXPECT_EQ(loaderMessages(), std::vector<std::string>{});
    // The same as the number of rows in spriteNeeds. A sprite added to the game needs a row there
    // and a higher number here.
    EXPECT_EQ(resources.getSpriteCount(), 34);
}

// ---------------------------------------------------------------------------------------------
// Sizes. A sprite's size is the collision box of every object showing it, centred on the
// object's position; these pairs are placed this close together by the levels or by the objects
// that create them, and must not overlap.

struct Placement {
    // Where an object showing this sprite stands, in cells. It is the object's position, the
    // middle of its box and not a corner.
    const char* label;
    int x;
    int y;
};

struct ApartPair {
    Placement first;
    Placement second;
    // Describes where the game uses this spacing; it is also what gtest prints for the pair.
    const char* why;
};

std::ostream& operator<<(std::ostream& out, const ApartPair& pair) {
    return out << pair.why;
}

// Only the distance between the two matters, so the first of each pair sits at (0, 0). When a
// level or a boss places things closer together than this, the offsets here have to follow by
// hand.
const ApartPair apartPairs[] = {
    {{"dragontooth", 0, 0}, {"dragontooth", 4, 0}, "rows of dragon's teeth every 4 columns"},
    {{"footsoldier", 0, 0}, {"footsoldier", 4, 0}, "foot soldiers in a row 4 columns apart"},
    {{"footsoldier", 0, 0}, {"footsoldier", 3, 3}, "a boss wave's rear soldier 3 columns and rows away"},
    {{"landmine", 0, 0}, {"landmine", 4, 0}, "a row of land mines every 4 columns"},
    {{"tanktrap", 0, 0}, {"tanktrap", 5, 0}, "a line of tank traps every 5 columns"},
    {{"barbwire", 0, 0}, {"barbwire", 12, 0}, "strands of barbed wire 12 columns apart"},
    {{"smallbuilding", 0, 0}, {"smallbuilding", 7, 0}, "small buildings 7 columns apart"},
    {{"smallbuilding", 0, 0}, {"smallbuilding", 0, 6}, "a column of small buildings 6 rows apart"},
    {{"smallbuilding", 0, 0}, {"footsoldier", 0, 3}, "a guard 3 rows below his building"},
    {{"mediumbuilding", 0, 0}, {"mediumbuilding", 11, 0}, "two medium buildings 11 columns apart"},
    {{"mortar", 0, 0}, {"largerock", 2, -5}, "a mortar position behind its rocks"},
    {{"mortar", 0, 0}, {"largerock", 5, 5}, "a mortar position in front of its rocks"},
    {{"mortar", 0, 0}, {"mediumrock", 9, 0}, "a mortar position beside a medium rock"},
    {{"mortar", 0, 0}, {"mediumbuilding", 0, 4}, "a mortar 4 rows above a medium building"},
    {{"tuvane", 0, 0}, {"footsoldier", 0, 15}, "the first boss's wave 15 rows below it"},
    {{"borzan", 0, 0}, {"enemyrocketshot", 0, 15}, "the second boss's rockets start 15 rows below it"},
    {{"borzan", 0, 0}, {"enemytank", 0, 17}, "the second boss's escort tank 17 rows below it"},
    {{"pellix", 0, 0}, {"pellixpowercell", -19, 20}, "the third boss's inner power cells"},
    {{"pellixpowercell", 0, 0}, {"pellixpowercell", 11, -5}, "neighbouring power cells"},
    {{"enemytank", 0, 0}, {"enemycannonshot", 0, 6}, "an enemy tank's shell starts 6 rows below it"},
    {{"jeep", 0, 0}, {"enemygunshot", 4, 0}, "a jeep's bullet starts 4 columns to its side"},
    {{"jeep", 0, 0}, {"enemygunshot", -4, 0}, "a jeep's bullet starts 4 columns to its side"},
};

class SpriteSizeTest : public GameDataTest, public ::testing::WithParamInterface<ApartPair> {
protected:
    void SetUp() override {
        // The base class has to start the managers first, since the loads below go into them.
        GameDataTest::SetUp();
        // A file that fails to load is reported by SpriteFileTest; here it only shows as missing.
        for (const SpriteNeed& need : spriteNeeds) {
            resources.loadSprite(need.file, need.label);
        }
    }

    // The box an object showing this sprite occupies at (x, y), centred like the engine does.
    qv::Box boxAt(const Placement& placement) {
        const qv::Sprite* sprite = resources.findSprite(placement.label);
        if (sprite == nullptr) {
            // The failure is recorded before an empty box is returned, so a missing sprite cannot
            // pass just because its box overlaps nothing.
            ADD_FAILURE() << "no sprite " << placement.label;
            return {};
        }
        // Halving drops the remainder: at x = 0 a width of 5 covers columns -2 to 2, but a width
        // of 4 covers -2 to 1. Even sizes reach one cell further left and up than right and down,
        // so it makes a difference on which side a neighbour stands.
        const qv::Position corner(placement.x - sprite->getWidth() / 2,
                                  placement.y - sprite->getHeight() / 2);
        return qv::Box(corner, sprite->getWidth(), sprite->getHeight());
    }
};

TEST_P(SpriteSizeTest, NeighboursPlacedThisCloseDoNotOverlap) {
    const ApartPair pair = GetParam();
    EXPECT_FALSE(qv::boxesOverlap(boxAt(pair.first), boxAt(pair.second)))
        << pair.first.label << " at (" << pair.first.x << ", " << pair.first.y << ") and "
        << pair.second.label << " at (" << pair.second.x << ", " << pair.second.y << ")";
}

// No name function is given: the descriptions contain spaces and apostrophes, which test names may
// not, so gtest numbers these instances.
INSTANTIATE_TEST_SUITE_P(LevelLayouts, SpriteSizeTest, ::testing::ValuesIn(apartPairs));

TEST_F(SpriteSizeTest, ThePlayerTankStaysOnScreenAtTheEdgesOfItsRange) {
    // The tank stops at columns view left + 5 and view right - 5 and at rows 5 and view height - 5.
    const qv::Box view(qv::Position(viewLeft, 0), viewWidth, viewHeight);
    // The four corners of the range are columns 34 and 95 with rows 5 and 56. A tank 10 wide
    // covers columns 90 to 99 at the right-hand stop and just fits, as the view ends before column
    // 100; one 11 wide would end at 101 and fail. The same limit of 10 holds for its height.
    for (const int x : {viewLeft + 5, viewLeft + viewWidth - 5}) {
        for (const int y : {5, viewHeight - 5}) {
            const qv::Box tank = boxAt({"playertank", x, y});
            EXPECT_GE(tank.corner.x, view.corner.x) << x << ", " << y;
            EXPECT_GE(tank.corner.y, view.corner.y) << x << ", " << y;
            EXPECT_LE(tank.corner.x + tank.width, view.corner.x + view.width) << x << ", " << y;
            EXPECT_LE(tank.corner.y + tank.height, view.corner.y + view.height) << x << ", " << y;
        }
    }
}

TEST_F(SpriteSizeTest, TheTitlePictureLeavesTheMenuAreaClear) {
    // The picture is drawn centred on the view centre (cx, cy); the menu is written over it in
    // rows cy - 4 to cy, from the cursor at column cx - 7 to the end of "Quit to Desktop".
    const qv::Sprite* title = resources.findSprite("titlescreenimage");
    ASSERT_NE(title, nullptr);
    ASSERT_LE(title->getWidth(), viewWidth);
    ASSERT_LE(title->getHeight(), viewHeight);
    // From here on coordinates are relative to the view centre. A picture 71 wide has its left
    // edge at -35, so menu column -7 falls on picture column -7 + 35 = 28.
    const int left = -title->getWidth() / 2;
    const int top = -title->getHeight() / 2;
    // The menu text starts at column -5 and "Quit to Desktop" has 15 characters, so its last
    // column is -5 + 15 - 1 = 9. A longer menu entry would need this changed.
    const int menuRight = -5 + static_cast<int>(std::string("Quit to Desktop").size()) - 1;
    const qv::Frame& picture = title->frameAt(0);
    for (int y = -4; y <= 0; ++y) {
        for (int x = -7; x <= menuRight; ++x) {
            const int column = x - left;
            const int row = y - top;
            // Where the picture does not reach there is nothing to collide with the menu, and the
            // index below would be out of range.
            if (column < 0 || column >= title->getWidth() || row < 0 || row >= title->getHeight()) {
                continue;
            }
            // Cells are stored row by row, so the row is multiplied by the width.
            const std::size_t cell = static_cast<std::size_t>(row * title->getWidth() + column);
            EXPECT_EQ(picture.getCharacters()[cell], ' ') << "menu cell " << x << ", " << y;
            // An empty glyph is not enough, because a tile of another colour would still show
            // behind the menu text.
            EXPECT_EQ(picture.getBackgroundDigits()[cell], '8') << "menu cell " << x << ", " << y;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sounds and music.

struct WaveFormat {
    // Zero stands for "not found", so a missing file or format block fails the format checks
    // without a separate error path.
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// Reads the format block of a RIFF/WAVE file; all zero when there is none.
WaveFormat readWaveFormat(const std::string& path) {
    // Binary mode keeps the bytes as they are; text mode may translate line endings on some
    // platforms and shift the offsets.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads a little-endian number by starting at its highest byte: 44 AC 00 00 becomes
    // hexadecimal AC44, which is 44100. It does not check the range, so callers first make sure
    // that the bytes exist.
    const auto number = [&bytes](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
        }
        return static_cast<int>(value);
    };
    WaveFormat format;
    // The size is tested first; the two comparisons after it read up to byte 12 and depend on it.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        return format;
    }
    // Blocks follow the 12-byte file header, each with a 4-byte id, a 4-byte size and then its
    // data. The loop condition guarantees that the id and size can be read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        const std::size_t size = static_cast<std::size_t>(number(at + 4, 4));
        // The 16 bytes read here must both belong to the block and lie within the file, which may
        // have been cut short.
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            format.format = number(at + 8, 2);
            format.channels = number(at + 10, 2);
            format.sampleRate = number(at + 12, 4);
            // The bits per sample are at offset 14 of the block's data, hence 8 + 14 = 22. The six
            // bytes before them are skipped, as no test needs them.
            format.bitsPerSample = number(at + 22, 2);
            return format;
        }
        // Blocks are padded to an even length, and the padding is not part of the stored size: a
        // size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return format;
}

// Returns the decoded samples, or an empty vector when the file cannot be opened. Callers assert
// on the size before they calculate with it.
std::vector<std::int16_t> readSamples(const std::string& path) {
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) {
        return {};
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(file.getSampleCount()));
    // The buffer is first made as large as the file claims to need, then cut to what was really
    // read, so no made-up zeros get into the measurements.
    samples.resize(static_cast<std::size_t>(file.read(samples.data(), samples.size())));
    return samples;
}

enum class AudioKind { sound, music };

struct AudioNeed {
    const char* label;
    const char* file;
    AudioKind kind;
    // Both limits are inclusive and in seconds.
    double minSeconds;
    double maxSeconds;
    // Marks the audio whose end runs into its start; the test of the seam skips the others.
    bool loops;
};

std::ostream& operator<<(std::ostream& out, const AudioNeed& need) {
    return out << need.label;
}

// Unlike the sprite labels, these contain hyphens, so they are rewritten before they serve as test
// names.
const AudioNeed audioNeeds[] = {
    // The machine gun fires every 3 steps; each shot restarts the sound.
    {"gun-shot", "sounds/gun-shot.wav", AudioKind::sound, 0.05, 0.5, false},
    {"gun-impact", "sounds/gun-impact.wav", AudioKind::sound, 0.05, 0.5, false},
    {"cannon-shot", "sounds/cannon-shot.wav", AudioKind::sound, 0.2, 2.0, false},
    {"chopper-props", "sounds/chopper-props.wav", AudioKind::sound, 0.5, 5.0, true},
    {"power-up-get", "sounds/power-up-get.wav", AudioKind::sound, 0.1, 1.5, false},
    {"tank-dat-beat", "sounds/tank-dat-beat.wav", AudioKind::music, 20.0, 120.0, true},
};

class AudioFileTest : public GameDataTest, public ::testing::WithParamInterface<AudioNeed> {};

TEST_P(AudioFileTest, LoadsThroughTheResourceManager) {
    const AudioNeed need = GetParam();
    // Sounds and music are loaded and looked up by different calls, and the kind decides which
    // pair is tested.
    if (need.kind == AudioKind::sound) {
        EXPECT_EQ(resources.loadSound(need.file, need.label), 0);
        EXPECT_NE(resources.findSound(need.label), nullptr);
    } else {
        EXPECT_EQ(resources.loadMusic(need.file, need.label), 0);
        EXPECT_NE(resources.findMusic(need.label), nullptr);
    }
    EXPECT_EQ(loaderMessages(), std::vector<std::string>{});
}

TEST_P(AudioFileTest, IsSixteenBitMonoPcm) {
    const WaveFormat format = readWaveFormat(GetParam().file);
    // In a WAVE file, format 1 means uncompressed PCM.
    EXPECT_EQ(format.format, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_TRUE(format.sampleRate == 22050 || format.sampleRate == 44100) << format.sampleRate;
}

TEST_P(AudioFileTest, IsAudibleUnclippedAndOfAFittingLength) {
    const AudioNeed need = GetParam();
    const std::vector<std::int16_t> samples = readSamples(need.file);
    // Stops here when nothing was read; the mean below divides by the number of samples.
    ASSERT_FALSE(samples.empty());
    // Dividing by the rate alone is right for one channel, which IsSixteenBitMonoPcm checks: 11025
    // samples at 22050 per second last 0.5 seconds. With two channels the result would be twice
    // too long.
    const double seconds = static_cast<double>(samples.size()) / readWaveFormat(need.file).sampleRate;
    EXPECT_GE(seconds, need.minSeconds);
    EXPECT_LE(seconds, need.maxSeconds);

    int peak = 0;
    double energy = 0.0;
    for (const std::int16_t sample : samples) {
        // Widened to int first, because the lowest sample, -32768, has no positive counterpart in
        // 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // Summed as a double: one squared sample can reach about a thousand million, so an int
        // would overflow after a few loud ones.
        energy += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size())) / 32768.0;
    // Full-scale samples mean the synthesis clipped; a whisper means it went wrong the other way.
    EXPECT_LT(peak, 32500);
    // The peak has to reach about a quarter of full scale, while the mean level must exceed 0.02,
    // or about 655 on the sample scale. The second check catches a file that is nearly silent
    // apart from one loud click.
    EXPECT_GT(peak, 8000);
    EXPECT_GT(rms, 0.02);
}

INSTANTIATE_TEST_SUITE_P(GameAudio, AudioFileTest, ::testing::ValuesIn(audioNeeds),
                         [](const ::testing::TestParamInfo<AudioNeed>& info) {
                             std::string name = info.param.label;
                             // gtest names may not contain hyphens, so "gun-shot" becomes
                             // "gun_shot".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(GameDataTest, LoopingAudioJoinsItsEndToItsStartWithoutAClick) {
    for (const AudioNeed& need : audioNeeds) {
        if (!need.loops) {
            continue;
        }
        SCOPED_TRACE(need.label);
        const std::vector<std::int16_t> samples = readSamples(need.file);
        // Three samples give two steps, so there is a middle one to pick below.
        ASSERT_GT(samples.size(), 2u);
        std::vector<int> steps;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // The subtraction is done in int, where even the largest difference between two
            // samples, 65535, fits.
            steps.push_back(std::abs(samples[i] - samples[i - 1]));
        }
        // Puts the middle value in its sorted place without sorting the rest: for steps 1, 9, 3 it
        // finds 3. A median is used because a few loud jumps would raise an average, and with it
        // the limit for the seam.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
        const int typicalStep = steps[steps.size() / 2];
        // Wrapping from the last sample to the first must be an ordinary step, not a jump.
        const int seamStep = std::abs(samples.front() - samples.back());
        // The limit follows the audio's own movement: with a typical step of 50 the seam may be up
        // to 200. If the typical step is 0, the first and last samples have to be equal.
        EXPECT_LE(seamStep, 4 * typicalStep) << "typical step " << typicalStep;
    }
}

} // namespace
