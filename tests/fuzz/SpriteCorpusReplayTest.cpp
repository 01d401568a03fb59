// The sprite reader's verdicts on its hand-written seeds and on the game's own sprites (every kept
// input of every fuzzed reader is replayed by FuzzCorpusReplayTest).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>

#include "FuzzInputs.h"
#include "SpriteFileCheck.h"
#include "TestPaths.h"
#include "shell/GameResources.h"

namespace fs = std::filesystem;

namespace {

qvfuzz::SpriteFileOutcome replay(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = FuzzInputs::bytesOf(path);
    qvfuzz::SpriteFileOutcome outcome;
    qvfuzz::checkSpriteFile(bytes.data(), bytes.size(), &outcome);
    return outcome;
}

// The log is open, as in the game: the readers' messages quote the input they refuse.
class SpriteCorpusReplay : public ::testing::Test {
protected:
    void SetUp() override { qv::LogManager::getInstance().startUp(); }
    void TearDown() override { qv::LogManager::getInstance().shutDown(); }

    const fs::path spriteDir = fs::path(QV_FUZZ_DIR) / "sprite";
};

// Walks the game's own resource table, so a sprite added there is covered without a change here.
// EXPECT rather than ASSERT lets the loop go on, and one run names every sprite that fails.
TEST_F(SpriteCorpusReplay, TheGameSpritesLoad) {
    for (int i = 0; i < gameResourceCount; ++i) {
        const GameResource& resource = gameResources[i];
        if (resource.kind != GameResource::Kind::sprite) {
            continue;
        }
        // The table's file names are taken relative to the runtime directory.
        const qvfuzz::SpriteFileOutcome outcome = replay(fs::path(qvtest::runtimeDir()) / resource.file);
        EXPECT_TRUE(outcome.loaded) << resource.file;
        EXPECT_TRUE(outcome.problem.empty()) << resource.file << ": " << outcome.problem;
    }
}

// One seed's file name under seeds/ and the verdict expected for it.
struct SeedCase {
    const char* file;
    bool loads;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SeedCase's namespace;
// without it a failure would show the struct's raw bytes.
void PrintTo(const SeedCase& seed, std::ostream* out) {
    *out << seed.file;
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SpriteSeedOutcome : public SpriteCorpusReplay, public ::testing::WithParamInterface<SeedCase> {};

// The seeds stand for the format's corners; whether each one loads pins the reader's verdict.
TEST_P(SpriteSeedOutcome, LoadsOnlyWhenWellFormed) {
    const qvfuzz::SpriteFileOutcome outcome = replay(spriteDir / "seeds" / GetParam().file);
    EXPECT_EQ(GetParam().loads, outcome.loaded);
    // Must hold for refused seeds too: no-eof.txt expects loaded to be false and problem still
    // empty, because a refusal that leaves the sprite table unchanged is a pass.
    EXPECT_TRUE(outcome.problem.empty()) << outcome.problem;
}

// The seeds directory is not scanned here, so a new seed needs its own entry with its verdict. No
// name generator is given, so GoogleTest numbers the cases from 0 by position, and an entry put in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SpriteSeedOutcome,
    ::testing::Values(SeedCase{"two-frames-custom-foreground.txt", true},
                      SeedCase{"both-colours-custom.txt", true}, SeedCase{"named-colours.txt", true},
                      SeedCase{"crlf-lines.txt", true}, SeedCase{"eof-without-newline.txt", true},
                      SeedCase{"zero-frames.txt", true}, SeedCase{"end-as-frame-line.txt", true},
                      SeedCase{"trailing-text-after-eof.txt", true}, SeedCase{"nul-and-high-bytes.txt", true},
                      SeedCase{"no-eof.txt", false}, SeedCase{"end-without-newline.txt", false},
                      SeedCase{"wrong-closing-line.txt", false}, SeedCase{"misspelt-frames.txt", false},
                      SeedCase{"keyword-alone.txt", false}, SeedCase{"negative-frames.txt", false},
                      SeedCase{"zero-width.txt", false}, SeedCase{"negative-height.txt", false},
                      SeedCase{"huge-numbers.txt", false}, SeedCase{"capital-colour.txt", false},
                      SeedCase{"eof-as-frame-line.txt", false}, SeedCase{"short-line.txt", false},
                      SeedCase{"letter-in-colours.txt", false}, SeedCase{"missing-second-break.txt", false},
                      SeedCase{"truncated-in-colours.txt", false},
                      SeedCase{"more-frames-than-blocks.txt", false},
                      SeedCase{"lone-carriage-returns.txt", false}, SeedCase{"empty.txt", false},
                      SeedCase{"percent-signs.txt", false}));

} // namespace
