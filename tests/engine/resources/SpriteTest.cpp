/*
 * Checks frames and sprites as plain values in memory, without files or managers. A frame keeps
 * its size, characters and two digit strings as given; a sprite collects copies of frames up to a
 * fixed capacity. Anything outside the stored frames comes back as the empty frame, which one
 * helper checks field by field, while another makes frames that can be told apart by a single
 * character.
 */
#include <gtest/gtest.h>

#include <qv/resources/Frame.h>
#include <qv/resources/Sprite.h>

namespace {

// Tests each field and not just isEmpty(), so a frame that merely calls itself empty does not
// pass.
void expectEmpty(const qv::Frame& frame) {
    EXPECT_TRUE(frame.isEmpty());
    EXPECT_EQ(frame.getWidth(), 0);
    EXPECT_EQ(frame.getHeight(), 0);
    EXPECT_EQ(frame.getCharacters(), "");
    EXPECT_EQ(frame.getForegroundDigits(), "");
    EXPECT_EQ(frame.getBackgroundDigits(), "");
}

// Two cells in one row, filled with the given character: 'a' gives "aa". The digits are the same
// for each frame, so the characters alone identify it.
qv::Frame numbered(char ch) {
    return qv::Frame(2, 1, std::string(2, ch), "12", "88");
}

TEST(FrameTest, DefaultFrameIsTheEmptyFrame) {
    expectEmpty(qv::Frame());
}

TEST(FrameTest, StoresItsValuesUnchecked) {
    // A 3 by 2 frame has six cells, yet strings of 2, 7 and 1 characters are kept as they are.
    // Matching lengths are therefore up to whoever builds the frame.
    const qv::Frame frame(3, 2, "ab", "1234567", "x");
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_EQ(frame.getWidth(), 3);
    EXPECT_EQ(frame.getHeight(), 2);
    EXPECT_EQ(frame.getCharacters(), "ab");
    EXPECT_EQ(frame.getForegroundDigits(), "1234567");
    EXPECT_EQ(frame.getBackgroundDigits(), "x");
}

TEST(FrameTest, CopiesAreIndependentValues) {
    qv::Frame copy = numbered('a');
    // Taken before copy is overwritten, so shared storage would show up as "bb" in both.
    const qv::Frame original = copy;
    copy = numbered('b');
    EXPECT_EQ(original.getCharacters(), "aa");
    EXPECT_EQ(copy.getCharacters(), "bb");
}

TEST(SpriteTest, NewSpriteIsEmptyAndLabelledSprite) {
    const qv::Sprite sprite(4);
    EXPECT_EQ(sprite.getLabel(), "sprite");
    EXPECT_EQ(sprite.getCapacity(), 4);
    EXPECT_EQ(sprite.getFrameCount(), 0);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.getHeight(), 0);
}

TEST(SpriteTest, HoldsFramesInOrderUpToItsCapacity) {
    qv::Sprite sprite(3);
    for (const char ch : {'a', 'b', 'c'}) {
        EXPECT_EQ(sprite.pushFrame(numbered(ch)), 0);
    }
    // A full sprite answers -1 and keeps its three frames unchanged.
    EXPECT_EQ(sprite.pushFrame(numbered('d')), -1);
    EXPECT_EQ(sprite.getFrameCount(), 3);
    EXPECT_EQ(sprite.frameAt(0).getCharacters(), "aa");
    EXPECT_EQ(sprite.frameAt(2).getCharacters(), "cc");
}

TEST(SpriteTest, FramesOutsideTheStoredOnesAreEmpty) {
    qv::Sprite sprite(3);
    sprite.pushFrame(numbered('a'));
    expectEmpty(sprite.frameAt(-1));
    expectEmpty(sprite.frameAt(sprite.getFrameCount()));
    // Index 2 lies within the capacity of 3 but holds no frame: the limit for reading is the
    // number of frames pushed, not the capacity.
    expectEmpty(sprite.frameAt(2));
}

TEST(SpriteTest, SpriteWithoutCapacityTakesNoFrames) {
    // A negative capacity is treated as 0, so the first push is already refused.
    for (const int capacity : {0, -5}) {
        qv::Sprite sprite(capacity);
        EXPECT_EQ(sprite.getCapacity(), 0);
        EXPECT_EQ(sprite.pushFrame(numbered('a')), -1);
        expectEmpty(sprite.frameAt(0));
    }
}

// A sprite file may promise far more frames than it holds: nothing is set aside for them up front.
TEST(SpriteTest, HugeCapacityCostsNothingUntilFramesArrive) {
    // Reserving room for two billion frames at construction would exhaust memory, so storage has
    // to grow with the frames pushed.
    qv::Sprite sprite(2000000000);
    EXPECT_EQ(sprite.pushFrame(numbered('a')), 0);
    EXPECT_EQ(sprite.getFrameCount(), 1);
}

TEST(SpriteTest, PushedFrameIsACopy) {
    qv::Sprite sprite(1);
    qv::Frame frame = numbered('a');
    sprite.pushFrame(frame);
    // Changing the caller's frame after the push must not reach the stored one.
    frame = numbered('z');
    EXPECT_EQ(sprite.frameAt(0).getCharacters(), "aa");
}

} // namespace
