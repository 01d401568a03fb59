/*
 * Runs one input through the real sprite loader by way of a file on disk, then inspects the
 * resource manager's table. The result of loadSprite picks the branch: a loaded sprite is checked
 * frame by frame, a refusal against the count taken before the load. Each failed check goes
 * through fail(), which stores the reason and yields the -1 passed back up.
 */
#include "SpriteFileCheck.h"

#include <cstdio>

#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>

namespace qvfuzz {

namespace {

constexpr const char* inputLabel = "fuzzed";

// outcome may be null, when the caller wants only the status.
int fail(SpriteFileOutcome* outcome, const std::string& reason) {
    if (outcome != nullptr) {
        outcome->problem = reason;
    }
    return -1;
}

bool writeInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* const file = std::fopen(inputFileName, "wb");
    if (file == nullptr) {
        return false;
    }
    // An empty input skips fwrite, so a null data pointer is not handed to it; the file is still
    // created, with no bytes.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose comes first so that the file is closed even after a short write; it also flushes, so
    // its result can reveal a write that failed late.
    return std::fclose(file) == 0 && written;
}

// Empty text passes, so checkFrame compares the lengths before it calls this.
bool isDigitText(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// A frame must cover exactly the sprite's cells, with a colour digit for each of them.
int checkFrame(const qv::Frame& frame, const qv::Sprite& sprite, SpriteFileOutcome* outcome) {
    // Widened before multiplying, so the product is not computed in int. A 3 by 2 sprite needs 6
    // characters, 6 foreground digits and 6 background digits in each frame.
    const std::size_t cells = static_cast<std::size_t>(sprite.getWidth()) * sprite.getHeight();
    if (frame.getWidth() != sprite.getWidth() || frame.getHeight() != sprite.getHeight()) {
        return fail(outcome, "a frame's size differs from the sprite's");
    }
    if (frame.isEmpty() || frame.getCharacters().size() != cells) {
        return fail(outcome, "a frame's characters do not cover its cells");
    }
    if (frame.getForegroundDigits().size() != cells || frame.getBackgroundDigits().size() != cells) {
        return fail(outcome, "a frame's colour digits do not cover its cells");
    }
    if (!isDigitText(frame.getForegroundDigits()) || !isDigitText(frame.getBackgroundDigits())) {
        return fail(outcome, "a frame holds a colour that is not a digit");
    }
    return 0;
}

int checkLoadedSprite(const qv::ResourceManager& resources, int countBefore, SpriteFileOutcome* outcome) {
    const qv::Sprite* const sprite = resources.findSprite(inputLabel);
    if (sprite == nullptr || resources.getSpriteCount() != countBefore + 1) {
        return fail(outcome, "a loaded sprite is not in the table");
    }
    if (sprite->getFrameCount() != sprite->getCapacity()) {
        return fail(outcome, "a loaded sprite holds fewer frames than its file declares");
    }
    // A sprite with no frames may have no cells either.
    if (sprite->getFrameCount() > 0 && (sprite->getWidth() < 1 || sprite->getHeight() < 1)) {
        return fail(outcome, "a loaded sprite has frames but no cells");
    }
    for (int i = 0; i < sprite->getFrameCount(); ++i) {
        if (checkFrame(sprite->frameAt(i), *sprite, outcome) != 0) {
            return -1;
        }
    }
    // Probes just past both ends: with 2 frames, indexes -1 and 2 must both give the empty frame.
    if (!sprite->frameAt(-1).isEmpty() || !sprite->frameAt(sprite->getFrameCount()).isEmpty()) {
        return fail(outcome, "a frame outside the sprite is not the empty frame");
    }
    return 0;
}

} // namespace

int checkSpriteFile(const std::uint8_t* data, std::size_t size, SpriteFileOutcome* outcome) {
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    resources.startUp();
    if (!writeInput(data, size)) {
        return fail(outcome, std::string("cannot write ") + inputFileName);
    }
    // The baseline for both verdicts: a load must raise the count by exactly one, a refusal must
    // leave it alone.
    const int countBefore = resources.getSpriteCount();
    const int result = resources.loadSprite(inputFileName, inputLabel);
    int status = 0;
    if (outcome != nullptr) {
        // Kept apart from problem, since being refused is a verdict and not a failure of the
        // check.
        outcome->loaded = result == 0;
    }
    if (result == 0) {
        status = checkLoadedSprite(resources, countBefore, outcome);
    } else if (result != -1) {
        status = fail(outcome, "loadSprite answered neither 0 nor -1");
    } else if (resources.getSpriteCount() != countBefore || resources.findSprite(inputLabel) != nullptr) {
        status = fail(outcome, "a refused sprite was left in the table");
    }
    // Deletes the sprite, so the table never fills across inputs.
    resources.shutDown();
    return status;
}

} // namespace qvfuzz
