// The .qvreplay format: what is written is read back the same, byte for byte, and whatever else a
// file may hold is refused with its reason, in time and memory in proportion to its size.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <qv/replay/ReplayCodec.h>

namespace {

using qv::InputFrame;
using qv::RecordedEvent;
using qv::Replay;
using qv::ReplayCodec;
using Kind = RecordedEvent::Kind;

RecordedEvent keyEvent(Kind kind, int code, std::uint8_t modifiers = 0) {
    RecordedEvent event;
    event.kind = kind;
    event.code = code;
    event.modifiers = modifiers;
    return event;
}

RecordedEvent pointerEvent(Kind kind, int x, int y, int button = 0) {
    RecordedEvent event;
    event.kind = kind;
    event.code = button;
    event.cellX = x;
    event.cellY = y;
    return event;
}

// A run with a bit of everything a level's play brings: keys held and let go (some without their
// events, as after a pause), pointer moves with and without a button, cells off the screen on
// every side, focus lost and regained, a long pause, and long stretches of nothing new.
Replay sampleReplay() {
    Replay replay;
    replay.gameVersion = "1.0.0";
    replay.level = 2;
    replay.seed = 0xdeadbeefu;
    replay.outcome = qv::ReplayOutcome::givenUp;
    replay.steps = 95;
    replay.score = -3;
    replay.digests = {1u, 0xffffffffu, 12345u};

    InputFrame frame;
    replay.appendFrames(frame, 3);
    frame.events = {keyEvent(Kind::keyPressed, 22), pointerEvent(Kind::mouseMoved, 35, 40)};
    frame.keys[22] = true;
    frame.cellX = 35;
    frame.cellY = 40;
    replay.appendFrame(frame);
    frame.events = {pointerEvent(Kind::mouseMoved, 36, 41)};
    frame.cellX = 36;
    frame.cellY = 41;
    replay.appendFrame(frame);
    frame.events.clear();
    replay.appendFrames(frame, 20);
    frame.events = {pointerEvent(Kind::buttonPressed, -3, -70, 0),
                    keyEvent(Kind::keyPressed, 15, RecordedEvent::alt)};
    frame.buttons = 1;
    frame.cellX = -3;
    frame.cellY = -70;
    replay.appendFrame(frame);
    // Held keys read without an event: D went down while the window looked elsewhere.
    frame.events.clear();
    frame.keys[3] = true;
    frame.cellX = 1000000;
    replay.appendFrame(frame);
    frame.events = {keyEvent(Kind::keyPressed, 57), RecordedEvent{Kind::lostFocus, 0, 0, 0, 0}};
    frame.focus = false;
    replay.appendFrame(frame);
    frame.events.clear();
    frame.paused = true;
    replay.appendFrames(frame, 1000000);
    frame.events = {RecordedEvent{Kind::gainedFocus, 0, 0, 0, 0}, keyEvent(Kind::keyReleased, 22),
                    keyEvent(Kind::keyPressed, -1), pointerEvent(Kind::buttonReleased, 70, 60, 0)};
    frame.focus = true;
    frame.paused = false;
    frame.keys[22] = false;
    frame.buttons = 0;
    replay.appendFrame(frame);
    frame.events.clear();
    replay.appendFrames(frame, 60);
    return replay;
}

// The bytes with their checksum made right again: damage that the checksum alone would not catch.
std::string resealed(std::string bytes) {
    if (bytes.size() < 4) {
        return bytes;
    }
    const std::uint32_t crc =
        ReplayCodec::crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) {
        bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
    }
    return bytes;
}

// Where the body starts: magic, version, length. In sampleReplay's body, the version takes 6 bytes,
// then come the level (at 6), the seed, the outcome (at 11), steps, score and the digests' count
// (at 14).
constexpr std::size_t bodyStart = 14;

TEST(ReplayCodec, ARunReadsBackAsWrittenAndWritesAgainByteForByte) {
    const Replay replay = sampleReplay();
    const std::string bytes = ReplayCodec::encode(replay);

    Replay read;
    const ReplayCodec::Result result = ReplayCodec::decode(bytes, read);
    ASSERT_TRUE(result.ok()) << result.reason;
    EXPECT_TRUE(read == replay);
    EXPECT_EQ(read.frameCount(), replay.frameCount());
    EXPECT_EQ(ReplayCodec::encode(read), bytes);
    // A million paused steps are one entry in memory and a few bytes on disk.
    EXPECT_LT(read.runs().size(), 20u);
    EXPECT_LT(bytes.size(), 200u);
}

TEST(ReplayCodec, AnEmptyRunAndTheLargestValuesRoundTrip) {
    Replay empty;
    empty.level = 1;
    Replay large = sampleReplay();
    large.gameVersion = std::string(ReplayCodec::maxVersionBytes, '~');
    large.level = 255;
    large.score = INT32_MIN;
    large.seed = UINT32_MAX;
    for (const Replay& replay : {empty, large}) {
        Replay read;
        const std::string bytes = ReplayCodec::encode(replay);
        ASSERT_TRUE(ReplayCodec::decode(bytes, read).ok());
        EXPECT_TRUE(read == replay);
        EXPECT_EQ(ReplayCodec::encode(read), bytes);
    }
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
    ReplayCodec::Refusal refusal;
    const char* reason; // a part of the reason given
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

std::string withByte(const std::string& bytes, std::size_t at, char value) {
    std::string changed = bytes;
    changed[at] = value;
    return changed;
}

// The first byte of the frames: after version (1 + 5), level, seed, outcome, steps, score, the
// digests and the frame count, as sampleReplay writes them.
std::size_t firstFrameByte(const std::string& bytes) {
    Replay replay = sampleReplay();
    std::size_t at =
        bodyStart + 1 + replay.gameVersion.size() + 1 + 4 + 1 + 1 + 1 + 1 + 4 * replay.digests.size();
    // The frame count is a variable-length number.
    while ((static_cast<unsigned char>(bytes[at]) & 0x80) != 0) {
        ++at;
    }
    return at + 1;
}

using Refusal = ReplayCodec::Refusal;

const Damage damages[] = {
    {"Empty", [](const std::string&) { return std::string(); }, Refusal::notReplay, "not a replay"},
    {"Text", [](const std::string&) { return std::string("level 1 seed 4\n"); }, Refusal::notReplay,
     "not a replay"},
    {"OtherMagic", [](const std::string& b) { return withByte(b, 2, 'X'); }, Refusal::notReplay,
     "not a replay"},
    {"OnlyTheMagic", [](const std::string& b) { return b.substr(0, 8); }, Refusal::truncated, "truncated"},
    {"CutInTheBody", [](const std::string& b) { return b.substr(0, b.size() / 2); }, Refusal::truncated,
     "truncated"},
    {"ChecksumCut", [](const std::string& b) { return b.substr(0, b.size() - 1); }, Refusal::truncated,
     "truncated"},
    {"NewerFormat", [](const std::string& b) { return withByte(b, 8, 2); }, Refusal::newerFormat,
     "newer format: version 2"},
    {"FormatZero", [](const std::string& b) { return withByte(b, 8, 0); }, Refusal::damaged, "version 0"},
    {"TrailingBytes", [](const std::string& b) { return b + "xx"; }, Refusal::damaged, "after its end"},
    {"FlippedBit", [](const std::string& b) { return withByte(b, b.size() / 2, b[b.size() / 2] ^ 4); },
     Refusal::damaged, "checksum"},
    {"LevelZero", [](const std::string& b) { return resealed(withByte(b, bodyStart + 6, 0)); },
     Refusal::damaged, "level 0"},
    {"UnknownOutcome", [](const std::string& b) { return resealed(withByte(b, bodyStart + 11, 9)); },
     Refusal::damaged, "outcome"},
    {"DigestsShort", [](const std::string& b) { return resealed(withByte(b, bodyStart + 14, 2)); },
     Refusal::damaged, "digests"},
    {"VersionNotText", [](const std::string& b) { return resealed(withByte(b, bodyStart + 2, '\n')); },
     Refusal::damaged, "plain text"},
    {"UnknownFrame", [](const std::string& b) { return resealed(withByte(b, firstFrameByte(b), '\xff')); },
     Refusal::damaged, "unknown kind"},
    {"FrameOfNothing", [](const std::string& b) { return resealed(withByte(b, firstFrameByte(b), 0)); },
     Refusal::damaged, "changes nothing"},
    {"RunOfNone", [](const std::string& b) { return resealed(withByte(b, firstFrameByte(b) + 1, 0)); },
     Refusal::damaged, "shortest form"},
    {"FramesMissing", [](const std::string& b) { return resealed(withByte(b, firstFrameByte(b) + 1, 2)); },
     Refusal::damaged, "fewer frames"},
    {"FramesTooMany", [](const std::string& b) { return resealed(withByte(b, firstFrameByte(b) + 1, 100)); },
     Refusal::damaged, "more frames"},
};

class ReplayDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ReplayDamage, IsRefusedWithItsReasonAndLeavesNothingBehind) {
    const Damage& damage = GetParam();
    Replay read = sampleReplay();
    const ReplayCodec::Result result =
        ReplayCodec::decode(damage.apply(ReplayCodec::encode(sampleReplay())), read);
    EXPECT_EQ(result.refusal, damage.refusal);
    EXPECT_NE(result.reason.find(damage.reason), std::string::npos) << result.reason;
    EXPECT_EQ(read.frameCount(), 0u);
    EXPECT_EQ(read.level, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayDamage, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(ReplayCodec, EveryShorterCopyOfAFileIsRefused) {
    const std::string bytes = ReplayCodec::encode(sampleReplay());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        Replay read;
        const ReplayCodec::Result result = ReplayCodec::decode(bytes.substr(0, size), read);
        EXPECT_FALSE(result.ok()) << size;
        if (size >= ReplayCodec::magicBytes) {
            EXPECT_EQ(result.refusal, ReplayCodec::Refusal::truncated) << size << ": " << result.reason;
        }
    }
}

// Damage behind a good checksum, as a hostile file would bring it: every answer is a refusal or
// a replay that writes back to the very same bytes; none crashes or runs long.
TEST(ReplayCodec, ChangedBytesBehindAGoodChecksumAreRefusedOrReadExactly) {
    const std::string bytes = ReplayCodec::encode(sampleReplay());
    std::mt19937 random(29);
    int accepted = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::string changed = bytes;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = bodyStart + random() % (changed.size() - bodyStart - 4);
            changed[at] = static_cast<char>(random());
        }
        changed = resealed(changed);
        Replay read;
        if (ReplayCodec::decode(changed, read).ok()) {
            ++accepted;
            EXPECT_EQ(ReplayCodec::encode(read), changed) << "trial " << trial;
            EXPECT_LE(read.frameCount(), ReplayCodec::maxFrames);
        }
    }
    // Some changes (a seed, a score, a digest) leave a valid replay; the check above covers them.
    EXPECT_GT(accepted, 0);
}

TEST(ReplayCodec, ALengthOrCountBeyondTheFileIsRefusedWithoutTakingMemoryForIt) {
    Replay replay;
    replay.level = 1;
    replay.steps = 0;
    std::string bytes = ReplayCodec::encode(replay);
    // The frame count (the body's last byte before the frames, here 0) claimed at the limit
    // and beyond: a run record of that length would be one entry, but none follows.
    for (const std::string& count :
         {std::string("\x80\x89\x7a", 3), std::string("\xff\xff\xff\xff\x0f", 5)}) {
        std::string claimed = bytes.substr(0, bytes.size() - 5) + count + bytes.substr(bytes.size() - 4);
        const std::uint32_t body = static_cast<std::uint32_t>(claimed.size() - bodyStart - 4);
        for (int i = 0; i < 4; ++i) {
            claimed[10 + i] = static_cast<char>(body >> (8 * i));
        }
        Replay read;
        const ReplayCodec::Result result = ReplayCodec::decode(resealed(claimed), read);
        EXPECT_EQ(result.refusal, ReplayCodec::Refusal::damaged) << result.reason;
    }
}

} // namespace
